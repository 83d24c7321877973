// The BPA magnetic-medium layout: header, consolidated (02) and individual (03)
// lines, control field, sheet numbering and the proposed file name. Pure
// routines: the export windows feed them the rows of their queries.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <stdexcept>

// A value that does not fit its field (a quantity above 999999, an age above
// 999): the export stops naming the line, so no line of another length is written.
class EBPALayout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TBPACabecalho {
    QString competencia;     // yyyymm
    qint64 linhas = 0;       // production lines written (the header is added)
    int controle = 0;        // control field, 1111..2221
    QString razao;           // responsible unit: RAZAO, SIGLA, CPFCNPJ
    QString sigla;
    QString cpfCnpj;
};

struct TBPALinhaConsolidada {
    QString cnes;
    QString competencia;     // yyyymm
    QString cbo;
    int folha = 0;
    int linha = 0;
    QString proced;
    qint64 idade = 0;
    qint64 qtd = 0;
};

struct TBPALinhaIndividual {
    QString cnes;
    QString competencia;     // yyyymm
    QString cnsProfissional;
    QString cbo;
    QDate data;
    int folha = 0;
    int linha = 0;
    QString proced;
    QString cnsPaciente;
    QString sexo;
    QString municipio;       // CODI_CIDADES (IBGE)
    QString cid;
    qint64 idade = 0;
    qint64 qtd = 0;
    QString carater;         // carater_cod
    QString nome;
    QDate nascimento;
    QString raca;
    QString etnia;           // SIGLA of the ethnicity, empty when none
    QString servico;         // id_servico, empty when null
    QString classificacao;   // id_classificacao, empty when null
    QString cep;
    QString tipoRua;         // COD_TIPO of the street, empty when none
    QString rua;             // NOME_RUAS, empty when the patient has no street
    QString complemento;
    QString numero;
    QString bairro;          // NOME_BAIRROS, empty when none
    QString fone;
    QString email;
};

// Control field: the sum of each line's quantity and procedure code (read as an
// integer), modulo 1111, plus 1111.
class TBPAControle {
public:
    void Soma(const QString& proced, qint64 qtd);
    int Valor() const;

private:
    qint64 soma_ = 0;
};

// Sheet and line numbers: 20 lines a sheet, a new sheet at every change of CNES,
// sheet numbers running through the whole file.
class TBPAFolhas {
public:
    void Proxima(const QString& cnes, int& folha, int& linha);

private:
    bool primeira_ = true;
    QString cnes_;
    int folha_ = 0;
    int linha_ = 0;
};

class TBPALayout {
public:
    TBPALayout() = delete;

    static constexpr int TamanhoCabecalho = 130;
    static constexpr int TamanhoConsolidada = 48;
    static constexpr int TamanhoIndividual = 328;

    // Sheets the header announces: production lines / 20, rounded up.
    static qint64 NumeroFolhas(qint64 linhas);
    static QString Cabecalho(const TBPACabecalho& c);
    static QString LinhaConsolidada(const TBPALinhaConsolidada& l);
    static QString LinhaIndividual(const TBPALinhaIndividual& l);
    // "PA" + six CNES characters + "." + JAN … DEZ.
    static QString NomeArquivo(const QString& cnesResponsavel, int mes);
    // The bytes of one line in the file: Windows-1252 and CR LF.
    static QByteArray BytesLinha(const QString& linha);
};
