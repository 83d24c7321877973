// The two fixed prescription layouts: the simple prescription (A4
// portrait) and the special-control prescription (A4 landscape, a pharmacy
// copy and a patient copy side by side). The window fills the labels and
// the medicine rows; the layout is previewed and freed.
#pragma once

#include "ReportModel.h"

#include <QString>
#include <QVariantList>
#include <QVector>

struct TDadosReceita {
    QString Prefeitura, CNPJ, EnderecoUnidade, Diretor;
    QString Paciente, EnderecoPaciente;
    QString Observacao, Medico, CRM, LocalData;
    QString Retirada, Elaboracao;             // special control only
    QVector<QVariantList> Medicamentos;       // NOMEABR, POSO, QT, DIAS
};

class TfrmqrEmissReceitaSimples {
public:
    explicit TfrmqrEmissReceitaSimples(const TDadosReceita& dados);
    TReport qrpReceita;
    QVector<QVariantList> sdsImpressao;
};

class TfrmqrEmissReceitaControl {
public:
    explicit TfrmqrEmissReceitaControl(const TDadosReceita& dados);
    TReport qrpReceita;
    QVector<QVariantList> sdsImpressao;
};

