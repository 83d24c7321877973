// Passenger list of a trip in the form of the state road transport
// authority: the vehicle's registration data, 56 numbered passenger slots in
// two columns and the place of the inspection stamp. Addressed to the DAER
// (with its logos) in Rio Grande do Sul, to the DETER elsewhere.
#pragma once

#include "ReportModel.h"

#include <QMap>

class Tfrm_impressao_tr {
public:
    Tfrm_impressao_tr();

    static constexpr int kVagas = 56;
    TReport qrpPrincipal;
    // Texts of the header labels by name (empresa, recefi, placa, ano, nota,
    // inicio_d, inicio_h, retorno_d, retorno_h, cidade_o, cidade_d, endereco,
    // km, guia, mtur, local, data).
    QMap<QString, QString> Campos;

    // Title memo, signature line and logos of the authority of the state.
    void Autoridade(bool daer, const QStringList& logos);
    // The slots from the rows (columns nome, certidao, rg), at most 56; the
    // identity is rg, or certidao when rg is empty.
    void PreencheVagas(const QVector<QVariantList>& linhas);
    QString TextoVaga(const QString& nome) const { return m_vagas.value(nome); }

    std::shared_ptr<class TReportDocument> Gera();

private:
    void Monta();
    QMap<QString, QString> m_vagas;
    QString m_titulo, m_assinatura;
    QList<QImage> m_logos;
};
