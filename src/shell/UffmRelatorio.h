// The standard report frame of the selection windows: a report whose title
// band carries the coat of arms, the municipality's name and message, the
// report title and period, with a zebra-striped data band and a footer with
// the emission date and the page numbers. TParamsRelatorio fills it.
#pragma once

#include "ReportEngine.h"

#include <QString>
#include <QWidget>

#include <stdexcept>

class TClientDataSet;

// A refused report set-up; the message is for the user.
class ERelatorio : public std::runtime_error {
public:
    explicit ERelatorio(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// What fills the standard frame; owned and freed by the caller.
class TParamsRelatorio {
public:
    // Raises ERelatorio without a report, with a blank title or without the
    // municipality dataset (fields NOME, DIZER and the blob BRASAO).
    TParamsRelatorio(TReport* relatorio, TClientDataSet* dadosPrefeitura, const QString& titulo);

    TReport* Relatorio;
    QString Titulo;
    TClientDataSet* DadosPrefeitura;
    QString Periodo;          // "Período: <inicial> até <final>"
    bool Zebrado = false;
};

class TffmRelorioPadrao : public QWidget {
    Q_OBJECT
public:
    explicit TffmRelorioPadrao(QWidget* parent = nullptr);

    // The layout; descendants add their fields to frxBndDados and feed it
    // their own rows.
    TReport frxReport;
    TReportBand* frxBndTitulorel;
    TReportItem* frxImgBrasao;
    TReportItem* frxMemPrefeitura;
    TReportItem* frxMemMensagemPrefeitura;
    TReportItem* frxMemTituloRelatorio;
    TReportItem* frxMemPeriodoRelatorio;
    TReportBand* frxBndDados;
    TReportItem* frxMemZebrado;
    TReportBand* frxBndRodapePagina;
    TReportItem* frxMemDataEmissao;
    TReportItem* frxMemNumPagina;
    TReportItem* frxImgQuorin;
    TReportItem* frxMemDizerQuorin;

    // Fills the parameters' report (objects found by name; one that is
    // missing or of another kind is skipped). Raises ERelatorio.
    void ConfiguraRelatorio(TParamsRelatorio* params);
    // ConfiguraRelatorio, then a new preview of the report over the rows.
    void ImprimeRelatorio(TParamsRelatorio* params, TReportSource* dados = nullptr);
};
