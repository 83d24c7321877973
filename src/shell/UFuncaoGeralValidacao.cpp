/*
 * Checks Brazilian document numbers, e-mail texts, form fields and database error texts, and looks
 * for a CPF already held by another patient. ValidaDocumento strips separators with
 * numeroDocumento and sends the digits, or the raw text for a UF, to the rule of the given kind.
 * The checks compute from their arguments and keep no state between calls, while CaracteresValidos
 * and CampoNaoPreenchido also show a message. CPFDuplicado is the one function here that queries
 * the database, so it needs an open connection.
 */
#include "UFuncaoGeralValidacao.h"

#include "Db.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "UTexto.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <stdexcept>

namespace {

// Throws on a non-digit, and ValidaCNS lets that EConvertError out to its caller. The index must
// lie inside the text, which ValidaCNS ensures by testing the length first.
int digito(const QString& texto, int i)
{
    const QChar c = texto.at(i);
    if (!EhDigito(c)) throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(c));
    return c.unicode() - '0';
}

// Repeated digits can satisfy check digit arithmetic: for 11111111111 both CPF digits come out as
// 1. ValidaDocumento therefore refuses them before calling the CPF and CNPJ validators. An empty
// text answers true, since the loop never runs.
bool todosIguais(const QString& s)
{
    for (QChar c : s)
        if (c != s.at(0)) return false;
    return true;
}

// The document without the separators the validator ignores ("." "/" "-");
// empty when anything else but digits remains.
QString numeroDocumento(const QString& documento)
{
    QString r;
    for (QChar c : documento.trimmed()) {
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-')) continue;
        if (!EhDigito(c)) return QString();
        r += c;
    }
    return r;
}

const char* const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                            "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};

bool ufValida(const QString& uf)
{
    const QString u = uf.trimmed().toUpper();
    for (const char* s : kUFs)
        if (u == QLatin1String(s)) return true;
    return false;
}

// Postal code ranges of each state (first five digits).
struct FaixaCEP {
    const char* uf;
    int de, ate;
};
// AM, DF and GO have two rows each, so a search by state cannot stop at the first one.
const FaixaCEP kFaixasCEP[] = {
    {"SP", 1000, 19999}, {"RJ", 20000, 28999}, {"ES", 29000, 29999}, {"MG", 30000, 39999},
    {"BA", 40000, 48999}, {"SE", 49000, 49999}, {"PE", 50000, 56999}, {"AL", 57000, 57999},
    {"PB", 58000, 58999}, {"RN", 59000, 59999}, {"CE", 60000, 63999}, {"PI", 64000, 64999},
    {"MA", 65000, 65999}, {"PA", 66000, 68899}, {"AP", 68900, 68999}, {"AM", 69000, 69299},
    {"RR", 69300, 69399}, {"AM", 69400, 69899}, {"AC", 69900, 69999}, {"DF", 70000, 72799},
    {"GO", 72800, 72999}, {"DF", 73000, 73699}, {"GO", 73700, 76799}, {"RO", 76800, 76999},
    {"TO", 77000, 77999}, {"MT", 78000, 78899}, {"MS", 79000, 79999}, {"PR", 80000, 87999},
    {"SC", 88000, 89999}, {"RS", 90000, 99999},
};

// Example: 01310100 gives prefix 1310, inside the SP row, so it passes with SP or with no state
// and fails with RJ. An unknown state is refused before the table is read, and EX fails because no
// row carries it.
bool cepValido(const QString& cep, const QString& uf)
{
    if (cep.size() != 8) return false;
    const int prefixo = cep.left(5).toInt();
    const QString u = uf.trimmed().toUpper();
    if (!u.isEmpty() && !ufValida(u)) return false;
    for (const FaixaCEP& f : kFaixasCEP) {
        if (prefixo < f.de || prefixo > f.ate) continue;
        if (u.isEmpty() || u == QLatin1String(f.uf)) return true;
    }
    return false;
}

// Walks from the right so that the check digit itself is not doubled. A doubled 7 gives 14 and
// counts as 5, the sum of its digits. For 18 the sum is 8 + 2 = 10, which passes. An empty text
// would pass as well, so the caller tests the length first.
bool luhn(const QString& n)
{
    int soma = 0;
    bool dobra = false;
    for (int i = int(n.size()) - 1; i >= 0; --i) {
        int d = n.at(i).unicode() - '0';
        if (dobra) {
            d *= 2;
            if (d > 9) d -= 9;
        }
        soma += d;
        dobra = !dobra;
    }
    return soma % 10 == 0;
}

bool gtinValido(const QString& n)
{
    // Counting from the right gives the same weights for the four lengths. For 40170725 the first
    // seven digits weigh 35, and 10 - 5 = 5 matches the last digit. The outer % 10 turns a result
    // of 10 into 0.
    if (n.size() != 8 && n.size() != 12 && n.size() != 13 && n.size() != 14) return false;
    int soma = 0;
    // weights 3 and 1 from the digit left of the check digit
    for (int i = int(n.size()) - 2, peso = 3; i >= 0; --i, peso = 4 - peso) soma += (n.at(i).unicode() - '0') * peso;
    return (10 - soma % 10) % 10 == n.at(n.size() - 1).unicode() - '0';
}

} // namespace

// ------------------------------------------------------------------ numbers

bool TFuncaoGeralValidacao::ValidaCNS(const QString& texto)
{
    if (texto.size() != 15) return false;
    const QChar primeiro = texto.at(0);
    if (primeiro == QLatin1Char('1') || primeiro == QLatin1Char('2')) {
        // The first 11 digits decide the other four, so the whole number is rebuilt and compared.
        // A letter in the last four places makes the comparison fail and raises nothing.
        const QString pis = texto.left(11);
        int soma = 0;
        for (int i = 0; i < 11; ++i) soma += digito(texto, i) * (15 - i);
        const int resto = soma % 11;
        int dv = resto == 0 ? 0 : 11 - resto;
        QString esperado;
        if (dv == 10) {
            // A check digit of 10 does not fit in one place, so the filler becomes 001. Its 1
            // stands where the weight is 2, hence soma + 2: with soma 12 the remainder is 1, dv
            // becomes 11 - 14 % 11 = 8, and the number ends in 0018.
            dv = 11 - ((soma + 2) % 11);
            esperado = pis + QStringLiteral("001") + QString::number(dv);
        } else {
            esperado = pis + QStringLiteral("000") + QString::number(dv);
        }
        return texto == esperado;
    }
    if (primeiro == QLatin1Char('7') || primeiro == QLatin1Char('8') || primeiro == QLatin1Char('9')) {
        int soma = 0;
        for (int i = 0; i < 15; ++i) soma += digito(texto, i) * (15 - i);
        return soma % 11 == 0;
    }
    return false;
}

bool TFuncaoGeralValidacao::ValidaPIS(const QString& texto)
{
    // Only a full number is checked: a short or lettered text is never a PIS.
    const QString n = texto.trimmed();
    if (n.size() != 11 || !SoDigitos(n)) return false;
    static const int pesos[10] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i) soma += (n.at(i).unicode() - '0') * pesos[i];
    int dv = 11 - soma % 11;
    // Remainders 0 and 1 give 11 and 10, which count as check digit 0; a remainder of 4 gives 7.
    if (dv >= 10) dv = 0;
    return n.at(10).unicode() - '0' == dv;
}

bool TFuncaoGeralValidacao::ViolacaoChave(const QString& erro, const QString& restricao)
{
    if (!erro.contains(QLatin1String("PRIMARY")) || !erro.contains(QLatin1String("UNIQUE KEY"))) return false;
    // A text that still holds @1 is taken as a violation without looking for the constraint name.
    if (!restricao.isEmpty() && !erro.contains(QLatin1String("@1"))) return erro.contains(restricao);
    return true;
}

bool TFuncaoGeralValidacao::LetraOuDigito(QChar c, bool letrasEDigitos)
{
    return c.isLetter() || (letrasEDigitos && c.isDigit());
}

bool TFuncaoGeralValidacao::CaracteresValidos(const QString& texto, bool letrasEDigitos)
{
    static const QString pontuacao = QStringLiteral(" %()+,-./");
    for (QChar c : texto) {
        if (pontuacao.contains(c) || LetraOuDigito(c, letrasEDigitos)) continue;
        TFuncaoGeral::Mensagem(QStringLiteral("Caracter  [") + c + QStringLiteral("]  inválido"));
        return false;
    }
    return true;
}

bool TFuncaoGeralValidacao::CampoNaoPreenchido(const QList<QWidget*>& controles, const QStringList& rotulos)
{
    // Controls and captions pair up by position, and the order of the list decides which empty
    // field is reported. Spaces count as filled, other kinds of widget are skipped, and value(i)
    // yields an empty caption where rotulos is shorter.
    for (int i = 0; i < controles.size(); ++i) {
        QWidget* w = controles[i];
        bool vazio;
        if (auto* e = qobject_cast<QLineEdit*>(w)) vazio = e->text().isEmpty();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) vazio = m->toPlainText().isEmpty();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) vazio = t->toPlainText().isEmpty();
        else continue;
        if (!vazio) continue;
        TFuncaoGeral::Mensagem(rotulos.value(i) + QStringLiteral(" não preenchido"), w);
        return true;
    }
    return false;
}

// ------------------------------------------------------------------ documents

bool ValidaDocumento(const QString& documento, int tipo, bool levantaErro, const QString& complemento)
{
    const QString n = numeroDocumento(documento);
    bool valido = false;
    QString erro;
    switch (tipo) {
    case docCPF:
        valido = n.size() == 11 && !todosIguais(n) && TCheckCPF::IsValid(n);
        erro = QStringLiteral("CPF inválido");
        break;
    case docCNPJ:
        valido = n.size() == 14 && !todosIguais(n) && TCheckCGC::IsValid(n);
        erro = QStringLiteral("CNPJ inválido");
        break;
    case docUF:
        valido = ufValida(documento);
        erro = QStringLiteral("UF inválida");
        break;
    case docPIS:
        valido = TFuncaoGeral::ValidaPIS(n);
        erro = QStringLiteral("PIS inválido");
        break;
    case docCEP:
        valido = cepValido(n, complemento);
        erro = QStringLiteral("CEP inválido");
        break;
    case docCartaoCredito:
        valido = n.size() >= 13 && n.size() <= 19 && luhn(n);
        erro = QStringLiteral("Número de cartão inválido");
        break;
    case docGTIN:
        valido = gtinValido(n);
        erro = QStringLiteral("Código GTIN inválido");
        break;
    default:
        throw std::invalid_argument(
            QStringLiteral("Validação de documento do tipo %1 não disponível.").arg(tipo).toStdString());
    }
    if (!valido && levantaErro) throw EDocumentoInvalido(erro);
    return valido;
}

bool EmailValido(const QString& texto)
{
    enum Estado { Inicio, Atomo, TextoCitado, CaracterCitado, Aspas, PontoLocal, EsperaSubdominio, Subdominio, Hifen };
    auto atomo = [](ushort u) {
        if (u < 33 || u > 255 || u == 127) return false;
        return !QStringLiteral("()<>@,;:\\/\".[]").contains(QChar(u));
    };
    auto letra = [](ushort u) { return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'); };
    auto digito = [](ushort u) { return u >= '0' && u <= '9'; };

    Estado estado = Inicio;
    int subdominios = 1;
    for (QChar c : texto) {
        const ushort u = c.unicode();
        switch (estado) {
        case Inicio:
        case PontoLocal:
            if (atomo(u)) estado = Atomo;
            else if (u == '"') estado = TextoCitado;
            else return false;
            break;
        case Atomo:
            if (atomo(u)) estado = Atomo;
            else if (u == '@') estado = EsperaSubdominio;
            else if (u == '.') estado = PontoLocal;
            else return false;
            break;
        case TextoCitado:
            if (u == '\r' || u > 255) return false;
            if (u == '"') estado = Aspas;
            else if (u == '\\') estado = CaracterCitado;
            break;
        case CaracterCitado:
            // The character after a backslash is taken unseen, so an escaped quote does not close
            // the quoted part.
            estado = TextoCitado;
            break;
        case Aspas:
            if (u == '@') estado = EsperaSubdominio;
            else if (u == '.') estado = PontoLocal;
            else return false;
            break;
        case EsperaSubdominio:
            if (letra(u)) estado = Subdominio;
            else return false;
            break;
        case Subdominio:
            if (letra(u) || digito(u)) break;
            if (u == '-') estado = Hifen;
            else if (u == '.') {
                estado = EsperaSubdominio;
                ++subdominios;
            } else return false;
            break;
        case Hifen:
            if (u == '-') break;
            if (letra(u) || digito(u)) estado = Subdominio;
            else return false;
            break;
        }
    }
    // Ending in another state means an empty text, a missing domain, or a last point or hyphen. A
    // domain of one label, as in ana@local, is refused too.
    return estado == Subdominio && subdominios >= 2;
}

bool CPFDuplicado(const QString& cpf, qint64 codigoPaciente, QString& paciente)
{
    paciente.clear();
    const QString numero = cpf.trimmed();
    if (codigoPaciente <= 0 || numero.isEmpty()) return false;
    // PACIENTES.CPF holds 11 characters: a longer text is on no patient.
    if (numero.size() > 11) return false;
    // A missing connection raises an error, because returning false would read as no duplicate.
    if (!dmConexao || !dmConexao->SQLConexao.isOpen()) throw DbError(QStringLiteral("Sem conexão com o banco de dados."));
    const QString sql = QStringLiteral("select first 1\r\n"
                                       "    p.codi_pacientes||' - '||p.nome_pacientes as nome\r\n"
                                       "from\r\n"
                                       "  pacientes p\r\n"
                                       "where\r\n"
                                       "  p.cpf = :cpf\r\n"
                                       "  and p.codi_pacientes <> :codi_pacientes");
    auto tr = dmConexao->SQLConexao.startReadTransaction();
    DbStatement st(*tr, sql);
    st.bind(QStringLiteral("cpf"), numero);
    st.bind(QStringLiteral("codi_pacientes"), codigoPaciente);
    st.open();
    QVariant nome;
    if (st.fetch()) nome = st.value(0);
    st.closeCursor();
    tr->commit();
    if (!nome.isValid() || nome.isNull()) return false;
    paciente = nome.toString();
    return true;
}
