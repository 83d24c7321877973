/*
 * Converts, checks and fills the dates that the shell handles as text: full dates "dd/mm/yyyy",
 * competences "mm/yyyy", periods held in two edits, and ages in words. Text goes through leData
 * and leHora, which report failure by their result; TextoParaData and TextoParaDataHora turn that
 * failure into EConvertError. A test may return true for valid or true for invalid, and some show
 * their own message, so each one's result must be read with care. Month arithmetic that can hit a
 * short month relies on CodificaData to fall back to the month's last day. "Today" comes mostly
 * from DataSessao, which prefers the session date to the local clock.
 */
#include "UFuncaoGeralDatas.h"

#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UTexto.h"

#include <QApplication>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The text of an edit as the user sees it: a masked edit keeps its blanks
// ("  /  /    " for an untouched date mask).
QString textoEdit(const QLineEdit* edit)
{
    if (!edit) return QString();
    const QString mascara = edit->inputMask();
    if (mascara.isEmpty()) return edit->text();
    QChar branco = QLatin1Char(' ');
    const int sep = int(mascara.lastIndexOf(QLatin1Char(';')));
    // In a Qt mask the character after the semicolon stands for a blank. With "99/99/9999;_" an
    // untouched edit displays "__/__/____", which becomes "  /  /    ", one of the forms DataVazia
    // knows.
    if (sep >= 0 && sep + 1 < mascara.size()) branco = mascara.at(sep + 1);
    QString s = edit->displayText();
    if (branco != QLatin1Char(' ')) s.replace(branco, QLatin1Char(' '));
    return s;
}


// Accepts one or two digits for day and month and up to four for the year, with blanks around each
// part. The output is written only on success, so a failed call leaves the caller's date as it
// was.
bool leData(const QString& texto, QDate& data)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3) return false;
    const QString d = partes[0].trimmed(), m = partes[1].trimmed(), a = partes[2].trimmed();
    if (d.size() > 2 || m.size() > 2 || a.size() > 4) return false;
    if (!SoDigitos(d) || !SoDigitos(m) || !SoDigitos(a)) return false;
    int ano = a.toInt();
    if (a.size() <= 2) {
        // two-digit year: the 100 years from 50 years ago
        const int base = QDate::currentDate().year() - 50;
        // The year is first placed in the century of the base. If the current year is 2024 the
        // base is 1974: 74 gives 1974, while 73 gives 1973, which is below the base and becomes
        // 2073.
        ano += base / 100 * 100;
        if (ano < base) ano += 100;
    }
    const QDate r(ano, m.toInt(), d.toInt());
    if (!r.isValid()) return false;
    data = r;
    return true;
}

// Reads "h:m" or "h:m:s"; missing seconds stay 0. Out-of-range parts such as hour 25 are caught by
// the QTime validity test, and the output changes only on success.
bool leHora(const QString& texto, QTime& hora)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char(':'));
    if (partes.size() < 2 || partes.size() > 3) return false;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < partes.size(); ++i) {
        const QString p = partes[i].trimmed();
        if (p.size() > 2 || !SoDigitos(p)) return false;
        v[i] = p.toInt();
    }
    const QTime r(v[0], v[1], v[2]);
    if (!r.isValid()) return false;
    hora = r;
    return true;
}

QString textoCompetencia(const QDate& d) { return d.toString(QStringLiteral("MM/yyyy")); }

// Competence "mm/yyyy" as the first day of its month.
QDate primeiroDiaCompetencia(const QString& competencia)
{
    // "03/2024" becomes 01/03/2024. Text that does not form a date raises EConvertError, which the
    // callers let through.
    return TFuncaoGeralDatas::TextoParaData(QStringLiteral("01/") + competencia.trimmed());
}

bool competenciaVazia(const QString& competencia)
{
    // An untouched competence mask, "  /    ", trims to a single slash.
    const QString t = competencia.trimmed();
    return t.isEmpty() || t == QLatin1String("/");
}

int parteInteira(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(texto));
    return v;
}

// The date of month (ano, mes + meses) on day dia, the month's last day when
// it has fewer days.
QDate somaMeses(int ano, int mes, int meses, int dia)
{
    // Counts months from year zero so that the division carries the year. November 2023 plus 3 is
    // 24289, which gives year 2024 and remainder 1, February; with day 31 the result is
    // 29/02/2024.
    const int total = ano * 12 + (mes - 1) + meses;
    return TFuncaoGeralDatas::CodificaData(total / 12, total % 12 + 1, dia);
}

// Completed months from 'de' to 'ate', counting month-anniversaries on the
// day 'dia' (the last day of shorter months).
int mesesCompletos(const QDate& de, const QDate& ate, int dia)
{
    if (ate < de) return 0;
    // Starts from the calendar difference and steps back while that anniversary is still ahead.
    // From 31/01/2024 to 29/02/2024 is 1 month, as the anniversary falls on the 29th; to
    // 28/02/2024 it is 0.
    int meses = (ate.year() - de.year()) * 12 + ate.month() - de.month();
    while (meses > 0 && somaMeses(de.year(), de.month(), meses, dia) > ate) --meses;
    return meses;
}

int anosCompletos(const QDate& nascimento, const QDate& referencia)
{
    if (!nascimento.isValid() || !referencia.isValid() || referencia < nascimento) return 0;
    int anos = referencia.year() - nascimento.year();
    // One year less while this year's birthday is still ahead. Someone born on 29 February
    // completes the year on the 28th when the year has no 29th.
    if (TFuncaoGeralDatas::CodificaData(referencia.year(), nascimento.month(), nascimento.day()) > referencia) --anos;
    return anos;
}

void escreveMesAtual(QLineEdit* edtInicial, QLineEdit* edtFinal, const QDate& referencia)
{
    const QDate primeiro(referencia.year(), referencia.month(), 1);
    if (edtInicial) edtInicial->setText(TFuncaoGeralDatas::FormataData(primeiro));
    // One month ahead and one day back gives the last day of the month, whatever its length.
    if (edtFinal) edtFinal->setText(TFuncaoGeralDatas::FormataData(primeiro.addMonths(1).addDays(-1)));
}

// Session date, or that date minus 'dias' when today is before day 'dias'
// (1 to 24) of the month.
QDate referenciaMes(int dias)
{
    const QDate hoje = TFuncaoGeralDatas::DataSessao();
    // With 10 days, 5 March goes back to the previous month, while 10 March stays. Since the day
    // is smaller than the days taken away, and these are at most 24, the result falls in the month
    // just before and cannot skip one.
    if (dias >= 1 && dias <= 24 && hoje.day() < dias) return hoje.addDays(-dias);
    return hoje;
}

bool pickerVazio(const QDateEdit* dtp)
{
    if (!dtp || !dtp->date().isValid()) return true;
    // A date edit shows its special text when it stands at the minimum date, so that date means
    // "not filled" if such a text is set.
    return !dtp->specialValueText().isEmpty() && dtp->date() == dtp->minimumDate();
}

} // namespace

// ------------------------------------------------------------------ conversions

QString TFuncaoGeralDatas::FormataData(const QDate& data)
{
    return data.isValid() ? data.toString(kFormatoData) : QString();
}

QDate TFuncaoGeralDatas::TextoParaData(const QString& texto)
{
    QDate d;
    if (!leData(texto, d)) throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return d;
}

QDateTime TFuncaoGeralDatas::TextoParaDataHora(const QString& texto)
{
    const QString t = texto.trimmed();
    // The first space separates date from time. A date alone is accepted and gets midnight.
    const int espaco = int(t.indexOf(QLatin1Char(' ')));
    QDate d;
    QTime h(0, 0);
    const bool ok = espaco < 0 ? leData(t, d) : (leData(t.left(espaco), d) && leHora(t.mid(espaco + 1), h));
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(texto));
    return QDateTime(d, h);
}

// The session date may differ from the machine's clock; the clock is used only while there is no
// data module or no valid session date.
QDate TFuncaoGeralDatas::DataSessao()
{
    if (dmGeral && dmGeral->DataSessao.isValid()) return dmGeral->DataSessao;
    return QDate::currentDate();
}

// ------------------------------------------------------------------ tests and checks

bool TFuncaoGeralDatas::DataVazia(const QString& texto)
{
    if (texto == QLatin1String("00/00/0000")) return true;
    // Trimming takes the outer blanks of a mask but keeps the inner ones, so "  /  /    " is
    // compared as "/  /".
    const QString t = texto.trimmed();
    // The Delphi-style masked texts, and what a Qt masked edit's text() gives.
    return t.isEmpty() || t == QLatin1String("/  /") || t == QLatin1String("/  /       :  :")
        || t == QLatin1String("//") || t == QLatin1String("// ::");
}

bool TFuncaoGeralDatas::DataValida(const QString& texto)
{
    QDate d;
    // An empty date is not valid here; callers that allow blanks must test DataVazia first.
    return !DataVazia(texto) && leData(texto, d);
}

bool TFuncaoGeralDatas::DataHoraValida(const QString& texto)
{
    try {
        TextoParaDataHora(texto);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool TFuncaoGeralDatas::ValidaDataLimite(const QString& data, int diasAntes, int diasDepois)
{
    if (!DataValida(data)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"));
        return false;
    }
    const QDate d = TextoParaData(data);
    const QDate hoje = DataSessao();
    // A negative limit turns its side off, and the limits themselves are accepted. With the
    // session on 10/03 and 5 days before, 05/03 passes and 04/03 is refused.
    if (diasAntes >= 0 && d < hoje.addDays(-diasAntes)) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Data não pode ser Menor que ") + FormataData(hoje.addDays(-diasAntes)));
        return false;
    }
    if (diasDepois >= 0 && d > hoje.addDays(diasDepois)) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Data não pode ser Maior que ") + FormataData(hoje.addDays(diasDepois)));
        return false;
    }
    return true;
}

bool TFuncaoGeralDatas::ValidaPeriodo(const QString& dataInicial, const QString& dataFinal, bool permiteUmaVazia,
                                      bool mostraMensagem)
{
    const bool iniVazia = DataVazia(dataInicial), fimVazia = DataVazia(dataFinal);
    // A period with both ends blank is accepted as no filter at all, unlike in PeriodoInvalido.
    if (iniVazia && fimVazia) return true;
    if (iniVazia || fimVazia) {
        if (permiteUmaVazia) return true;
        if (mostraMensagem) TFuncaoGeral::Mensagem(QStringLiteral("Ambas Datas devem ser preenchidas"));
        return false;
    }
    // Filled text that is not a date raises EConvertError here instead of returning false, even
    // when messages are turned off.
    const QDate ini = TextoParaData(dataInicial), fim = TextoParaData(dataFinal);
    if (ini <= fim) return true;
    if (mostraMensagem)
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inicial ") + FormataData(ini)
                               + QStringLiteral(" deve ser Menor que a Data Final ") + FormataData(fim));
    return false;
}

bool TFuncaoGeralDatas::PeriodoInvalido(QLineEdit* edtInicial, QLineEdit* edtFinal)
{
    const QString ini = textoEdit(edtInicial), fim = textoEdit(edtFinal);
    QString erro;
    // True means the period must be refused. The validity tests come before the comparison, so
    // TextoParaData cannot throw there. A null edit reads as blank text and is reported as not
    // filled.
    if (DataVazia(ini) || DataVazia(fim)) erro = QStringLiteral("Ambas Datas devem ser preenchidas");
    else if (!DataValida(ini)) erro = QStringLiteral("Data Inicial inválida");
    else if (!DataValida(fim)) erro = QStringLiteral("Data Final inválida");
    else if (TextoParaData(ini) > TextoParaData(fim))
        erro = QStringLiteral("Data Inicial ") + FormataData(TextoParaData(ini))
            + QStringLiteral(" deve ser Menor que a Data Final ") + FormataData(TextoParaData(fim));
    if (erro.isEmpty()) return false;
    TFuncaoGeral::Mensagem(erro);
    return true;
}

bool TFuncaoGeralDatas::PeriodoPickerInvalido(QDateEdit* dtpInicial, QDateEdit* dtpFinal)
{
    // Also covers null pickers, so the dates can be read below without another test.
    if (pickerVazio(dtpInicial) || pickerVazio(dtpFinal)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Ambas Datas devem ser preenchidas"));
        return true;
    }
    if (dtpInicial->date() > dtpFinal->date()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inicial ") + FormataData(dtpInicial->date())
                               + QStringLiteral(" deve ser Menor que a Data Final ") + FormataData(dtpFinal->date()));
        return true;
    }
    return false;
}

bool TFuncaoGeralDatas::CompetenciaValida(const QString& competencia, int anosAntes, int anosDepois)
{
    // Parts are taken by position, two characters for the month and four from the fourth on, as in
    // "03/2024". Parts that are not numbers raise EConvertError; a month outside 1 to 12 only
    // returns false.
    const int mes = parteInteira(competencia.mid(0, 2));
    const int ano = parteInteira(competencia.mid(3, 4));
    if (mes < 1 || mes > 12) return false;
    // The year is limited only when both limits are given. In a 2024 session, limits 1 and 1
    // accept 2023 to 2025.
    if (anosAntes >= 0 && anosDepois >= 0) {
        const int anoSessao = DataSessao().year();
        return ano >= anoSessao - anosAntes && ano <= anoSessao + anosDepois;
    }
    return true;
}

// Gives no result: it returns normally when the date is accepted. Otherwise the message sends the
// focus back to the date edit and Abort ends the caller's operation as well.
void TFuncaoGeralDatas::ValidaDataCompetencia(QLineEdit* edtData, QLineEdit* edtCompetencia)
{
    const QString texto = textoEdit(edtData);
    QDate data, inicio;
    // An unreadable date or competence cannot lie inside it either.
    const bool ok = leData(texto, data) && leData(QStringLiteral("01/") + textoEdit(edtCompetencia).trimmed(), inicio);
    if (ok && data >= inicio && data < inicio.addMonths(2)) return;
    TFuncaoGeral::Mensagem(QStringLiteral("A Data ") + texto.trimmed() + QStringLiteral(" está fora da competência."),
                           edtData);
    Abort();
}

// QDate numbers Saturday 6 and Sunday 7; an invalid date is not a weekend.
bool TFuncaoGeralDatas::FimDeSemana(const QDate& data) { return data.isValid() && data.dayOfWeek() >= 6; }

// ------------------------------------------------------------------ fillers

void TFuncaoGeralDatas::AjustaPeriodo(QLineEdit* edtInicial, QLineEdit* edtFinal, int saiu)
{
    // A saiu of 0 means the user has just left the final edit; other values mean the initial one.
    QLineEdit* deixado = saiu == 0 ? edtFinal : edtInicial;
    QLineEdit* outro = saiu == 0 ? edtInicial : edtFinal;
    if (!deixado) return;
    QDate data;
    if (!leData(textoEdit(deixado), data)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"), deixado);
        return;
    }
    // Rewrites what was typed in full form, so "5/3/24" shows as a four-digit year with leading
    // zeros.
    deixado->setText(FormataData(data));
    // The other edit may still be empty while the user fills the period.
    QDate outraData;
    if (!outro || !leData(textoEdit(outro), outraData)) return;
    const QDate ini = saiu == 0 ? outraData : data;
    const QDate fim = saiu == 0 ? data : outraData;
    // The edit just left wins. If the start is 10/03 and the user types an end of 05/03, the start
    // is also set to 05/03, which keeps the period in order.
    if (fim < ini) outro->setText(deixado->text());
}

void TFuncaoGeralDatas::PeriodoMesAtual(QLineEdit* edtInicial, QLineEdit* edtFinal, int dias)
{
    escreveMesAtual(edtInicial, edtFinal, referenciaMes(dias));
}

void TFuncaoGeralDatas::CompetenciaAtual(QLineEdit* edtCompetencia, int dias)
{
    if (edtCompetencia) edtCompetencia->setText(textoCompetencia(referenciaMes(dias)));
}

void TFuncaoGeralDatas::MudaCompetencia(QLineEdit* edtCompetencia, bool avanca)
{
    if (!edtCompetencia) return;
    // A blank edit first receives the default competence and is then moved like any other, so the
    // user sees the month before or after the default.
    if (competenciaVazia(textoEdit(edtCompetencia))) CompetenciaAtual(edtCompetencia, 10);
    const QDate primeiro = primeiroDiaCompetencia(textoEdit(edtCompetencia));
    // From the first of a month, 40 days ahead fall between the 10th and the 13th of the next
    // month and 10 days back fall in the previous one. The day is lost when only month and year
    // are written.
    edtCompetencia->setText(textoCompetencia(primeiro.addDays(avanca ? 40 : -10)));
}

QString TFuncaoGeralDatas::SomaCompetencia(const QString& competencia, int quantidade, bool avanca)
{
    if (competenciaVazia(competencia) || quantidade <= 1) return competencia;
    QDate d = primeiroDiaCompetencia(competencia);
    // The starting competence counts as the first, so a quantity of 3 from "11/2023" takes two
    // steps and gives "01/2024". Quantities up to 1 return the text as given.
    for (int i = 1; i < quantidade; ++i) {
        d = d.addDays(avanca ? 40 : -10);
        // Each step must start from the first of the month. Without this, going back from 1
        // December would reach 21 November and then 11 November, staying in the same month.
        d = QDate(d.year(), d.month(), 1);
    }
    return textoCompetencia(d);
}

void TFuncaoGeralDatas::PeriodoCompetencia(const QLineEdit* edtCompetencia, QString& dataInicial, QString& dataFinal)
{
    // Both outputs are cleared first, so a blank competence returns two empty strings and not the
    // caller's old values. "02/2024" gives "01/02/2024" and "29/02/2024".
    dataInicial.clear();
    dataFinal.clear();
    const QString competencia = textoEdit(edtCompetencia).trimmed();
    if (competenciaVazia(competencia)) return;
    const QDate primeiro = primeiroDiaCompetencia(competencia);
    dataInicial = QStringLiteral("01/") + competencia;
    dataFinal = FormataData(primeiro.addMonths(1).addDays(-1));
}

QString TFuncaoGeralDatas::TituloPeriodo(const QString& titulo, const QLineEdit* edtInicial, const QLineEdit* edtFinal)
{
    return titulo + QStringLiteral(" - ") + textoEdit(edtInicial) + QStringLiteral(" a ") + textoEdit(edtFinal);
}

void TFuncaoGeralDatas::TituloPeriodo(QLabel* rotulo, const QString& titulo, const QLineEdit* edtInicial,
                                      const QLineEdit* edtFinal)
{
    if (rotulo) rotulo->setText(TituloPeriodo(titulo, edtInicial, edtFinal));
}

// ------------------------------------------------------------------ names

QString TFuncaoGeralDatas::NomeMes(int mes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12) return QString();
    return QString::fromUtf8(nomes[mes - 1]);
}

QString TFuncaoGeralDatas::CompetenciaExtenso(const QString& competencia)
{
    // "03/2024" gives "Março/2024". A month that cannot be read converts to 0, for which NomeMes
    // returns an empty name.
    return NomeMes(competencia.mid(0, 2).trimmed().toInt()) + QStringLiteral("/") + competencia.mid(3, 4);
}

QString TFuncaoGeralDatas::CompetenciaAnoMes(const QString& competencia)
{
    // "03/2024" becomes "202403", a form in which text order is also date order.
    return competencia.right(4) + competencia.left(2);
}

QString TFuncaoGeralDatas::DiaSemana(const QDate& data, bool feira, bool abreviado)
{
    if (!data.isValid()) return QString();
    // QDate counts Monday as 1 and Sunday as 7.
    static const char* const nomes[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    const int dia = data.dayOfWeek();
    QString nome = QString::fromUtf8(nomes[dia - 1]);
    if (feira && dia <= 5) nome += QStringLiteral("-Feira");
    // The cut comes after the suffix, so the short form is the same with or without it:
    // "Terça-Feira" gives "Ter".
    if (abreviado) nome = nome.left(3);
    return nome;
}

QDate TFuncaoGeralDatas::MesSeguinte(const QDate& data)
{
    if (!data.isValid()) return DataSessao();
    // Steps from the first of the month and then limits the day, so 31 March gives 30 April. In
    // February the day is limited to 28, in leap years too.
    const QDate mes = QDate(data.year(), data.month(), 1).addMonths(1);
    int dia = data.day();
    if (mes.month() == 2) dia = qMin(dia, 28);
    else dia = qMin(dia, mes.daysInMonth());
    return QDate(mes.year(), mes.month(), dia);
}

QDate TFuncaoGeralDatas::CodificaData(int ano, int mes, int dia)
{
    const QDate d(ano, mes, dia);
    if (d.isValid()) return d;
    // Only days from 29 up fall back to the month's last day: 31/04 gives 30/04 and 29/02/2023
    // gives 28/02/2023. A day of 0 or a month outside 1 to 12 raises the error. The month and age
    // calculations here depend on this.
    if (dia >= 29 && ano >= 1 && mes >= 1 && mes <= 12) {
        const QDate primeiro(ano, mes, 1);
        if (primeiro.isValid()) return QDate(ano, mes, primeiro.daysInMonth());
    }
    throw EConvertError(QStringLiteral("Data inválida: %1/%2/%3").arg(dia).arg(mes).arg(ano));
}

// ------------------------------------------------------------------ ages

int TFuncaoGeralDatas::Idade(const QDate& nascimento) { return anosCompletos(nascimento, QDate::currentDate()); }

int TFuncaoGeralDatas::IdadeEmMeses(const QDate& nascimento)
{
    if (!nascimento.isValid()) return 0;
    // The birth day is passed on so that someone born on the 31st completes a month on the last
    // day of shorter ones. A birth after the session date gives 0.
    return mesesCompletos(nascimento, DataSessao(), nascimento.day());
}

// Unit 1 is days, 2 months and 3 years; another unit returns the bare number.
QString TFuncaoGeralDatas::TextoUnidadeTempo(int unidade, int quantidade)
{
    const QString n = QString::number(quantidade);
    switch (unidade) {
    case 1: return quantidade == 1 ? QStringLiteral("1 dia") : n + QStringLiteral(" dias");
    case 2: return quantidade == 1 ? QStringLiteral("1 mes") : n + QStringLiteral(" meses");
    case 3: return quantidade == 1 ? QStringLiteral("1 ano") : n + QStringLiteral(" anos");
    default: return n;
    }
}

QString TFuncaoGeralDatas::IdadeExtenso(const QDate& nascimento, const QDate& referencia)
{
    if (!nascimento.isValid() || !referencia.isValid()) return QString();
    // The cases run from the most special to the general one, and each return lets the next assume
    // more: from here on the reference is not before the birth.
    if (referencia < nascimento)
        return QStringLiteral("Hoje ") + FormataData(referencia) + QStringLiteral(" Data Nascto ") + FormataData(nascimento);
    if (referencia.day() == nascimento.day() && referencia.month() == nascimento.month())
        return QStringLiteral("Completando ") + QString::number(referencia.year() - nascimento.year())
            + QStringLiteral(" anos hoje");
    const qint64 dias = nascimento.daysTo(referencia);
    if (dias <= 30) return QStringLiteral("Recem Nascido com ") + TextoUnidadeTempo(1, int(dias));

    const int dia = nascimento.day();
    const int anos = anosCompletos(nascimento, referencia);
    if (anos == 0) {
        const int meses = mesesCompletos(nascimento, referencia, dia);
        const QDate aniversario = somaMeses(nascimento.year(), nascimento.month(), meses, dia);
        // Days left after the last completed month. Born on 31/01/2024 and seen on 05/03/2024, the
        // month is completed on 29/02, which leaves "Bebê com 1 mes, 5 dias".
        const qint64 resto = aniversario.daysTo(referencia);
        QString texto = QStringLiteral("Bebê com ") + TextoUnidadeTempo(2, meses);
        if (resto > 0) texto += QStringLiteral(", ") + TextoUnidadeTempo(1, int(resto));
        return texto;
    }
    QDate ultimo = CodificaData(referencia.year(), nascimento.month(), dia);
    // The last birthday is in the previous year when this year's is still ahead. Born on
    // 20/05/1990 and seen on 03/03/2024, it is 20/05/2023; 9 months reach 20/02/2024 and 12 days
    // remain, so the text is "33 anos, 9 meses, 12 dias".
    if (ultimo > referencia) ultimo = CodificaData(referencia.year() - 1, nascimento.month(), dia);
    // Uses the original birth day, not the day of the last birthday, which may have been moved
    // from the 29th to the 28th of February.
    const int meses = mesesCompletos(ultimo, referencia, dia);
    const QDate mesario = somaMeses(ultimo.year(), ultimo.month(), meses, dia);
    const qint64 resto = mesario.daysTo(referencia);
    QString texto = TextoUnidadeTempo(3, anos);
    if (meses > 0) texto += QStringLiteral(", ") + TextoUnidadeTempo(2, meses);
    if (resto > 0) texto += QStringLiteral(", ") + TextoUnidadeTempo(1, int(resto));
    return texto;
}

bool TFuncaoGeralDatas::AniversarioProximo(int diasAntes, int diasDepois, const QDate& nascimento,
                                           const QDate& referencia)
{
    const QDate aniversario(referencia.year(), nascimento.month(), nascimento.day());
    if (!aniversario.isValid())
        throw EConvertError(QStringLiteral("Aniversário inexistente em %1").arg(referencia.year()));
    const qint64 d = aniversario.daysTo(referencia);   // > 0: the birthday came before
    if (d == 0) return true;
    // With a birthday on 10/03, a reference of 15/03 gives 5 and needs diasAntes of at least 5; a
    // reference of 08/03 gives -2 and needs diasDepois of at least 2. A negative limit turns its
    // side off.
    if (diasAntes >= 0 && d > 0 && d <= diasAntes) return true;
    if (diasDepois >= 0 && d < 0 && -d <= diasDepois) return true;
    return false;
}

void TFuncaoGeralDatas::MostraIdade(QLineEdit* edit, const QDate& nascimento, const QDate& referencia)
{
    if (!edit || !nascimento.isValid()) return;
    // Written before the birthday test, so the age still appears when that test raises its error.
    edit->setText(IdadeExtenso(nascimento, referencia));
    try {
        // Highlights from 3 days before the birthday to 7 days after it.
        const bool perto = AniversarioProximo(7, 3, nascimento, referencia);
        QFont fonte = edit->font();
        fonte.setBold(perto);
        edit->setFont(fonte);
        QPalette paleta = edit->palette();
        // The normal colour comes from the application's palette, because the edit's own may still
        // be red from an earlier person.
        paleta.setColor(QPalette::Text, perto ? QColor(Qt::red) : QApplication::palette(edit).color(QPalette::Text));
        edit->setPalette(paleta);
    } catch (const EConvertError&) {
        // 29 February in a year without it: the colour stays as it was
    }
}
