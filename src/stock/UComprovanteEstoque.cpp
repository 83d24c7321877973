/*
 * Builds stock receipts as plain text and delivers them to the printer, a port or a file. The
 * Texto methods join lines made by the small padding and cutting helpers and touch no device, so
 * layout can change apart from output. ImprimeMovimento runs the full path for movements: read the
 * settings, open the port, build the text, then Envia. GravaArquivo is the separate way out for
 * text that goes to a named file or port. Everything is static, and settings are read afresh
 * instead of being kept.
 */
#include "UComprovanteEstoque.h"

#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>
#include "ReceiptPrinter.h"
#include "UConfigSistema.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"

TComprovanteEstoque::TConfig TComprovanteEstoque::LeConfig()
{
    const TIniFile ini(TfrmConfigSistema::ArquivoConfigIni());
    TConfig c;
    c.Impressora = ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("Impressora"), QString()).trimmed();
    c.Porta = ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("Porta"), QString()).trimmed();
    // Only "1" turns the second copy on, after trimming: " 1 " counts, while "true" or a missing
    // key means one copy.
    c.DuasVias = ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("DuasVias"), QString()).trimmed()
        == QLatin1String("1");
    return c;
}

QString TComprovanteEstoque::Linha(const QString& texto) { return texto + QStringLiteral("\r\n"); }

QString TComprovanteEstoque::Centraliza(const QString& texto)
{
    // Assumes a 60-column line. A text of 23 characters gives 30 - 11 = 19 blanks; one of 61 gives
    // 0 and passes whole, since the division rounds down.
    const int brancos = 30 - int(texto.size()) / 2;
    if (brancos < 0) return texto.left(60);
    return QString(brancos, QLatin1Char(' ')) + texto;
}

QString TComprovanteEstoque::Corta(const QString& texto, int n) { return texto.left(n); }

// Pads but never cuts: a text longer than n comes back whole and pushes later columns right, so
// callers needing a fixed width apply Corta first.
QString TComprovanteEstoque::Preenche(const QString& texto, int n)
{
    return texto.size() >= n ? texto : texto + QString(n - int(texto.size()), QLatin1Char(' '));
}

// The counterpart of Preenche with the blanks in front, used to align quantities on their last
// digit; it does not cut either.
QString TComprovanteEstoque::Direita(const QString& texto, int n)
{
    return texto.size() >= n ? texto : QString(n - int(texto.size()), QLatin1Char(' ')) + texto;
}

QString TComprovanteEstoque::Tracos(int n) { return QString(n, QLatin1Char('-')); }

QString TComprovanteEstoque::LinhaAssinatura() { return QString(11, QLatin1Char(' ')) + Tracos(39); }

// Nine lines in all, which move the paper on past the signature.
QString TComprovanteEstoque::Avanco()
{
    return Linha(QStringLiteral(" ")) + Linha(QString()).repeated(5) + Linha(QStringLiteral(" ")) + Linha(QString()).repeated(2);
}

QString TComprovanteEstoque::TextoMovimento(const QString& municipio, const QString& titulo, const QString& cabecalho,
                                            const QString& data, const QString& usuario, const QVector<TLinha>& itens)
{
    QString t;
    t += Linha(Centraliza(municipio));
    t += Linha(QString());
    t += Linha(Centraliza(titulo));
    t += Linha(QString());
    t += Linha(QStringLiteral("Data: ") + data);
    t += Linha(QStringLiteral("Distribuidor: ") + usuario);
    t += Linha(cabecalho);
    t += Linha(Tracos(57));
    // The name is cut to 29 and padded to 30, leaving a blank before the validity. The row is then
    // padded to 50 and the quantity takes 5 more, 55 in all under a rule of 57. With a validity of
    // 10 characters, a batch of up to 8 fits (30 + 10 + 1 + 8 + 1 = 50); a longer one shifts the
    // quantity right.
    for (const TLinha& i : itens)
        t += Linha(Preenche(Preenche(Corta(i.Nome, 29), 30) + i.Validade + QLatin1Char(' ') + i.Lote + QLatin1Char(' '), 50)
                   + Direita(i.Quantidade, 5));
    t += Linha(Tracos(57));
    t += Linha(QString()).repeated(5);
    t += Linha(LinhaAssinatura());
    t += Avanco();
    return t;
}

bool TComprovanteEstoque::Envia(const QString& texto, bool duasVias)
{
    // A result of 0 means failure; the second copy is not tried then, so the user sees one
    // message.
    if (::FormataTX(texto, 1, 0, 0, 0, 0) == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Problemas na impressão do texto.\r\nPossíveis causas: Impressora "
                                              "desligada, off-line ou sem papel"));
        return false;
    }
    if (duasVias) ::FormataTX(texto, 1, 0, 0, 0, 0);
    return true;
}

void TComprovanteEstoque::ImprimeMovimento(const QString& titulo, const QString& cabecalho, const QString& data,
                                           const QString& usuario, const QVector<TLinha>& itens)
{
    const TConfig c = LeConfig();
    try {
        // The port has to be open before Envia calls FormataTX. If opening raises, the receipt is
        // given up here and the calling window carries on.
        TFuncaoLocal::AbrePortaImpressora(c.Porta);
    } catch (const std::exception&) {
        return;
    }
    // Without a connection module the municipality is empty, and the heading becomes a line of 30
    // blanks.
    Envia(TextoMovimento(dmConexao ? dmConexao->PrefeituraNome : QString(), titulo, cabecalho, data, usuario, itens),
          c.DuasVias);
}

// Lays the receipt out for the given width: from 50 columns each item takes one row, below that
// two. The limits on patient and user are derived from the width, so largura has to be at least
// 20.
QString TComprovanteEstoque::TextoDistribuicaoMedicamento(const QString& municipio, const TDistribuicao& d, int largura)
{
    const int w = largura;
    QString t;
    t += Linha(municipio);
    t += Linha(QString());
    t += Linha(QStringLiteral("Recibo de Distribuicao de Medicamento"));
    t += Linha(QString()).repeated(2);
    t += Linha(QStringLiteral("Distribuicao: ") + d.Codigo);
    t += Linha(QStringLiteral("Data: ") + d.Data + QStringLiteral("  Hora: ") + d.Hora);
    // The label "Paciente: " takes 10 characters, so cutting the rest to w - 10 keeps the line
    // within w; at w = 48, 38 remain.
    t += Linha(QStringLiteral("Paciente: ") + Corta(d.CodigoPaciente + QStringLiteral(" - ") + d.NomePaciente, w - 10));
    t += Linha(QStringLiteral("Distribuidor(a): ") + Corta(d.Usuario, w - 20));
    t += Linha(QString()).repeated(2);
    t += Linha(w >= 50 ? QStringLiteral("Medicamento              Validade  Lote      Quant")
                       : QStringLiteral("Descrição do Medicamento"));
    t += Linha(Tracos(w));
    // Cutting and then padding gives exactly n characters: at n = 10, a batch of 4 gains 6 blanks
    // and one of 12 loses its last 2.
    const auto ajusta = [](const QString& texto, int n) { return Preenche(Corta(texto, n), n); };
    for (const TLinha& i : d.Itens) {
        if (w >= 50) {
            // With a validity of 10 characters the row is 23 + 1 + 10 + 1 + 10 + 5 = 50, which is
            // why 50 is the limit for the one-row form.
            t += Linha(ajusta(i.Nome, 23) + QLatin1Char(' ') + i.Validade + QLatin1Char(' ') + ajusta(i.Lote, 10)
                       + Direita(Corta(i.Quantidade, 5), 5));
        } else {
            t += Linha(ajusta(i.Nome, w));
            t += Linha(QStringLiteral(" Qtd: ") + i.Quantidade + QStringLiteral(" Valid: ") + i.Validade
                       + QStringLiteral(" Lote: ") + ajusta(i.Lote, 10));
        }
    }
    t += Linha(Tracos(w));
    t += Linha(QString()).repeated(3);
    t += Linha(QStringLiteral("Paciente:______________________________"));
    t += Linha(QString()).repeated(9);
    return t;
}

// Unlike the text receipt it has fixed widths, with rules of 65 dashes, and each item is a block
// of its own closed by a rule.
QString TComprovanteEstoque::TextoDistribuicaoImpressora(const QString& municipio, const TDistribuicao& d)
{
    QString t;
    t += Linha(QString());
    t += Linha(QLatin1Char(' ') + municipio);
    t += Linha(QStringLiteral(" "));
    t += Linha(Centraliza(QStringLiteral("Retirada de Medicamento")));
    t += Linha(QStringLiteral(" "));
    t += Linha(QStringLiteral("Data: ") + d.Data + QStringLiteral("  Hora: ") + d.Hora);
    t += Linha(QStringLiteral("Paciente: ") + d.CodigoPaciente + QStringLiteral(" - ") + Corta(d.NomePaciente, 44));
    t += Linha(QStringLiteral("Distribuidor: ") + d.Usuario);
    t += Linha(Tracos(65));
    for (const TLinha& i : d.Itens) {
        t += Linha(QStringLiteral("Medicamento:"));
        t += Linha(Corta(i.Nome, 29));
        // A quantity under 5 characters gets one blank after the label: "12" prints as "Quant.:
        // 12", "12345" as "Quant.:12345".
        t += Linha(QStringLiteral("Validade: ") + i.Validade + QStringLiteral(" Lote: ") + i.Lote + QStringLiteral(" Quant.:")
                   + (i.Quantidade.size() < 5 ? QStringLiteral(" ") : QString()) + i.Quantidade);
        t += Linha(Tracos(65));
    }
    t += Linha(QString()).repeated(5);
    // The 10 leading blanks count as text when centring: 54 characters give 30 - 27 = 3 more, so
    // the dashes start after 13 blanks.
    t += Linha(Centraliza(QString(10, QLatin1Char(' ')) + Tracos(44)));
    t += Linha(Centraliza(Corta(d.NomePaciente, 30)));
    t += Avanco();
    return t;
}

QString TComprovanteEstoque::LinhaAutenticacao(const QString& data, const QString& codigo, const QString& paciente,
                                               const QString& usuario)
{
    // Only the user is shortened, to 10 characters; date, code and patient go in as given.
    return data + QStringLiteral(" Distr:") + codigo + QStringLiteral(" Pac:") + paciente + QStringLiteral(" Usu:")
        + usuario.left(10);
}

// Callers must handle two kinds of failure: a refused name gives a message and an empty result,
// while a failed write raises runtime_error.
QString TComprovanteEstoque::GravaArquivo(const QString& nome, const QString& texto)
{
    const QString n = nome.trimmed();
    // Runs before the port test, so the colon check also turns away "LPT1:"; ports are written
    // without it.
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.contains(QStringLiteral(".."))
        || n.contains(QLatin1Char(':'))) {
        TFuncaoGeral::Mensagem(QStringLiteral("Porta da impressora inválida: ") + n
                               + QStringLiteral("\r\nInforme um nome de arquivo simples, sem pastas."));
        return QString();
    }
    // A port of the receipt layer takes the text as it stands (no mode codes).
    static const QRegularExpression porta(QStringLiteral("^(LPT[1-3]|COM[1-9]|USB)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The whole name must match, in any case: "lpt2" is a port, while "LPT4" or "COM10" becomes a
    // file name.
    if (porta.match(n).hasMatch()) {
        // FormataTX is skipped if the port does not open. The outcome is kept in ok so that
        // FechaPorta runs before the exception, whatever happened.
        const bool ok = ::IniciaPorta(n) > 0 && ::FormataTX(texto, 2, 0, 0, 0, 0) != 0;
        ::FechaPorta();
        if (!ok) throw std::runtime_error(("Não foi possível gravar na porta " + n).toStdString());
        return n;
    }
    const QString caminho = QDir(TdmConexao::PastaPrograma()).filePath(n);
    QFile f(caminho);
    // Truncate replaces the earlier content, so the file holds just the latest receipt.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error(("Não foi possível gravar " + caminho).toStdString());
    const QByteArray dados = TReceiptPrinter::CodePage850(texto);
    // The count is compared with the converted bytes, not with the length of texto. The flush is
    // checked too, because write may only fill the buffer and a full disk would show up there.
    if (f.write(dados) != dados.size() || !f.flush())
        throw std::runtime_error(("Não foi possível gravar " + caminho).toStdString());
    return caminho;
}
