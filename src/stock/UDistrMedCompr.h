// Page receipts of a medicine dispensing ("Comprovante de Retirada de
// Medicamento"): the data they print, read again from the database by the
// dispensing's code, and the one-copy layout (A4 portrait).
#pragma once

#include "ReportModel.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <memory>

class DbConnection;
class TReportDocument;
class TReportSource;

// What the receipts print: the header as the window shows it, the user who
// recorded the dispensing, the observation and the items.
struct TDadosDistrMedCompr {
    QString Codigo, Data, CodigoPaciente, NomePaciente;
    QString CodigoUsuario, NomeUsuario, OrgaoEm, RegFunc, Obs;
    // CODDISTR, CODMED, NOME, QTD, VALID, LOTE per item.
    QVector<QVariantList> Itens;

    static QStringList CamposItens();
    std::unique_ptr<TReportSource> FonteItens() const;
    // The dispensing of the code; date and patient as shown on screen.
    static TDadosDistrMedCompr Le(DbConnection& db, qint64 codigo, const QString& data, const QString& codigoPaciente,
                                  const QString& nomePaciente);
};

class TfrmDistrMedCompr {
public:
    explicit TfrmDistrMedCompr(const TDadosDistrMedCompr& dados);

    TReport Relatorio;
    std::shared_ptr<TReportDocument> Gera();

    static const QString Titulo;   // "Comprovante de Retirada de Medicamento"
    // The municipality's coat of arms, name and motto at the left of a band.
    static void Brasao(TReportBand& banda, qreal y);
    // The item columns: their titles (6 mm) and their line (5 mm).
    static void Colunas(TReportBand& titulos, TReportBand& linhas);

private:
    TDadosDistrMedCompr m_dados;
};
