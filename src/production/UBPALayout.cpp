/*
 * Turns BPA data into fixed-width text records: a header "01", consolidated lines "02" and
 * individual lines "03". Each record is put together field by field with small padding helpers,
 * and confere() checks its total length before it is returned. The header carries the line count
 * and the control number, so the lines must be counted and summed with TBPAControle before
 * Cabecalho is called.
 */
#include "UBPALayout.h"

#include "UFuncaoGeral.h"

namespace {

QString zeros(const QString& v, int largura) { return TFuncaoGeral::ZerosEsquerda(v.trimmed(), largura); }
// Left-aligned, the fill after the value; a longer value keeps its leftmost characters.
QString esquerda(const QString& v, int largura, const QString& enche = QStringLiteral(" "))
{
    return TFuncaoGeral::PreencheTexto(v, enche, largura, false);
}
// Right-aligned, the fill before the value; a longer value keeps its rightmost characters.
QString direita(const QString& v, int largura, const QString& enche = QStringLiteral(" "))
{
    return TFuncaoGeral::PreencheTexto(v, enche, largura, true);
}
// Both alternatives are computed before the call, so the expression given as cheio also runs for a
// blank value.
QString vazioOu(const QString& v, const QString& seVazio, const QString& cheio)
{
    return v.trimmed().isEmpty() ? seVazio : cheio;
}

// A number zero-filled in its width; one that does not fit stops the export.
QString numero(qint64 valor, int largura, const char* campo, const QString& onde)
{
    // In 3 digits 999 passes and 1000 throws; -1 throws too, although its two characters would
    // fit. onde tells the user which line to correct.
    const QString t = QString::number(valor);
    if (valor < 0 || t.size() > largura)
        throw EBPALayout(QStringLiteral("Valor %1 do campo %2 não cabe em %3 dígitos (%4).")
                             .arg(t, QString::fromUtf8(campo))
                             .arg(largura)
                             .arg(onde)
                             .toStdString());
    return zeros(t, largura);
}

QString onde(int folha, int linha) { return QStringLiteral("folha %1, linha %2").arg(folha).arg(linha); }

// An invalid date becomes eight zeros, so the field keeps its width.
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000"); }

// Compares only the total, in characters. When a field's width changes, the record's Tamanho
// constant must change with it, or every line of that kind throws.
void confere(const QString& linha, int tamanho)
{
    if (linha.size() != tamanho)
        throw EBPALayout(QStringLiteral("Linha de %1 caracteres onde o leiaute pede %2.")
                             .arg(linha.size())
                             .arg(tamanho)
                             .toStdString());
}

}  // namespace

// Adds the procedure code, read as a number, and the quantity; a code that is not a number counts
// as 0. The order of the lines does not matter.
void TBPAControle::Soma(const QString& proced, qint64 qtd) { soma_ += qtd + proced.trimmed().toLongLong(); }

// A sum of 2000 leaves 889, and 889 + 1111 = 2000; a sum of 2222 leaves 0 and gives 1111. For sums
// that are not negative the result lies between 1111 and 2221, so it fits the header's four
// digits.
int TBPAControle::Valor() const { return int(soma_ % 1111) + 1111; }

void TBPAFolhas::Proxima(const QString& cnes, int& folha, int& linha)
{
    if (primeira_ || cnes != cnes_) {
        primeira_ = false;
        cnes_ = cnes;
        linha_ = 20;
    }
    if (++linha_ > 20) {
        // The sheet number goes on across establishments and is not restarted. Lines of one cnes
        // should come together, because returning to an earlier one opens another sheet.
        ++folha_;
        linha_ = 1;
    }
    folha = folha_;
    linha = linha_;
}

// Rounds up: 20 lines give 39 / 20 = 1 sheet, 21 give 40 / 20 = 2.
qint64 TBPALayout::NumeroFolhas(qint64 linhas) { return linhas <= 0 ? 0 : (linhas + 19) / 20; }

QString TBPALayout::Cabecalho(const TBPACabecalho& c)
{
    QString s;
    s += QStringLiteral("01");
    s += QStringLiteral("#BPA#");
    s += zeros(c.competencia, 6);
    // One more than the number of data lines: 40 lines are written as 000041.
    s += numero(c.linhas + 1, 6, "número de linhas", QStringLiteral("cabeçalho"));
    s += numero(NumeroFolhas(c.linhas), 6, "número de folhas", QStringLiteral("cabeçalho"));
    s += zeros(QString::number(c.controle), 4);
    s += esquerda(c.razao, 30);
    s += esquerda(c.sigla, 6);
    s += esquerda(c.cpfCnpj.trimmed(), 14, QStringLiteral("0"));
    s += esquerda(c.razao, 40);
    s += QStringLiteral("M");
    s += QString(10, QLatin1Char(' '));
    confere(s, TamanhoCabecalho);
    return s;
}

QString TBPALayout::LinhaConsolidada(const TBPALinhaConsolidada& l)
{
    QString s;
    s += QStringLiteral("02");
    s += zeros(l.cnes, 7);
    s += zeros(l.competencia, 6);
    s += direita(l.cbo.trimmed(), 6);
    s += zeros(QString::number(l.folha), 3);
    s += zeros(QString::number(l.linha), 2);
    s += zeros(l.proced, 10);
    s += numero(l.idade, 3, "idade", onde(l.folha, l.linha));
    s += numero(l.qtd, 6, "quantidade", onde(l.folha, l.linha));
    s += QStringLiteral("BPA");
    // The widths above add up to 48 characters.
    confere(s, TamanhoConsolidada);
    return s;
}

QString TBPALayout::LinhaIndividual(const TBPALinhaIndividual& l)
{
    QString s;
    s += QStringLiteral("03");
    s += zeros(l.cnes, 7);
    s += zeros(l.competencia, 6);
    s += zeros(l.cnsProfissional, 15);
    s += esquerda(l.cbo.trimmed(), 6);
    s += data(l.data);
    s += zeros(QString::number(l.folha), 3);
    s += zeros(QString::number(l.linha), 2);
    s += zeros(l.proced, 10);
    s += zeros(l.cnsPaciente, 15);
    s += esquerda(l.sexo.trimmed(), 1);
    // A longer code is cut to its first six characters before the fill.
    s += zeros(l.municipio.trimmed().left(6), 6);
    s += esquerda(l.cid.trimmed(), 4);
    s += numero(l.idade, 3, "idade", onde(l.folha, l.linha));
    s += numero(l.qtd, 6, "quantidade", onde(l.folha, l.linha));
    s += zeros(l.carater, 2);
    s += QString(13, QLatin1Char('0'));
    s += QStringLiteral("BPA");
    s += esquerda(l.nome, 30);
    s += data(l.nascimento);
    // Optional fields from here on have their own text for a blank value, such as "99" for raca
    // and four spaces for etnia, so they go through vazioOu().
    s += vazioOu(l.raca, QStringLiteral("99"), zeros(l.raca, 2));
    s += vazioOu(l.etnia, QString(4, QLatin1Char(' ')), esquerda(l.etnia.trimmed(), 4, QStringLiteral("0")));
    s += QStringLiteral("010");
    s += vazioOu(l.servico, QStringLiteral("000"), esquerda(l.servico.trimmed(), 3, QStringLiteral("0")));
    s += vazioOu(l.classificacao, QStringLiteral("000"), esquerda(l.classificacao.trimmed(), 3, QStringLiteral("0")));
    s += QString(8 + 4 + 14, QLatin1Char(' '));
    s += zeros(l.cep, 8);
    s += vazioOu(l.tipoRua, QStringLiteral("010"), zeros(l.tipoRua, 3));
    s += esquerda(l.rua, 30);
    s += vazioOu(l.complemento, QString(10, QLatin1Char(' ')), zeros(l.complemento, 10));
    s += zeros(l.numero, 5);
    s += direita(l.bairro, 30);
    s += vazioOu(l.fone, QString(11, QLatin1Char(' ')), zeros(l.fone, 11));
    s += esquerda(l.email, 40);
    confere(s, TamanhoIndividual);
    return s;
}

QString TBPALayout::NomeArquivo(const QString& cnesResponsavel, int mes)
{
    // A cnes of 1234567 gives "PA123456." and then the first three letters of the month's name in
    // capitals; the seventh digit is dropped.
    return QStringLiteral("PA") + cnesResponsavel.trimmed().left(6) + QStringLiteral(".")
           + TFuncaoGeral::NomeMes(mes).left(3).toUpper();
}

// CR LF is added after the length check, so the Tamanho constants do not count it.
QByteArray TBPALayout::BytesLinha(const QString& linha) { return TFuncaoGeral::Windows1252(linha) + "\r\n"; }
