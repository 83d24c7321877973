// Plain-text receipts of the stock documents for the narrow receipt printer:
// the line conventions every writer shares, the printer settings of
// config.ini and the standard movement receipt (entries and exits).
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class TComprovanteEstoque {
public:
    TComprovanteEstoque() = delete;

    // [Impressora] of config.ini beside the program (missing file or key: empty).
    struct TConfig {
        QString Impressora;   // "" or "0" none, "1" text, "2" receipt printer library
        QString Porta;
        bool DuasVias = false;
        int Tipo() const { return Impressora.trimmed().toInt(); }
    };
    static TConfig LeConfig();

    // --- line conventions (every line ends with CR LF)
    static QString Linha(const QString& texto);
    // 30 minus half the length in blanks before the text; 62 characters or
    // more are cut to their first 60 instead.
    static QString Centraliza(const QString& texto);
    static QString Corta(const QString& texto, int n);
    static QString Preenche(const QString& texto, int n);
    static QString Direita(const QString& texto, int n);
    static QString Tracos(int n);
    static QString LinhaAssinatura();   // 11 blanks and 39 dashes
    static QString Avanco();            // a blank line, five empty, a blank, two empty

    // One row of a receipt's item list.
    struct TLinha {
        QString Nome;
        QString Validade;
        QString Lote;
        QString Quantidade;
    };

    // The text of the standard movement receipt.
    static QString TextoMovimento(const QString& municipio, const QString& titulo, const QString& cabecalho,
                                  const QString& data, const QString& usuario, const QVector<TLinha>& itens);
    // Sends a text in one FormataTX call, a second time when two copies are
    // asked and the first went; a failure is told once. False when it failed.
    static bool Envia(const QString& texto, bool duasVias);
    // The receipt routine of the movement windows: opens the port of
    // config.ini and prints the standard movement receipt.
    static void ImprimeMovimento(const QString& titulo, const QString& cabecalho, const QString& data,
                                 const QString& usuario, const QVector<TLinha>& itens);

    // --- medicine dispensing
    struct TDistribuicao {
        QString Codigo, Data, Hora, CodigoPaciente, NomePaciente, Usuario;
        QVector<TLinha> Itens;   // abbreviated name, validity, batch, quantity
    };
    // One copy of the text receipt ("1": text file) at width W.
    static QString TextoDistribuicaoMedicamento(const QString& municipio, const TDistribuicao& d, int largura);
    // Kind "2": the text drawn on the default printer, from the window's
    // values (date, patient and items as shown; time and user as stored).
    static QString TextoDistribuicaoImpressora(const QString& municipio, const TDistribuicao& d);
    // The authentication line (no line end).
    static QString LinhaAutenticacao(const QString& data, const QString& codigo, const QString& paciente,
                                     const QString& usuario);
    // Kind "1": the text goes to a plain file in the program folder, or to
    // the receipt layer's device when the name is one of its ports (LPT1-3,
    // COM1-9, USB); a name holding a path separator or ".." is refused with a
    // message and nothing is written. The file or port is returned ("" when
    // refused); a write that fails raises.
    static QString GravaArquivo(const QString& nome, const QString& texto);
};
