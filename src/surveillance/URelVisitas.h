// "Relatório de Visitas": the visits of a period with establishment,
// activity, neighbourhood and visit type; and the activities of the
// sanitary surveillance with their establishments and inspections.
#pragma once

#include "URelAgua.h"
#include "URelVigilancia.h"

class QButtonGroup;
class QLineEdit;

class TqrRelVisitas : public TfrmRelAgua {
    Q_OBJECT
public:
    explicit TqrRelVisitas(QWidget* parent = nullptr);
    TReportItem* qrlPeriodo;
};

class TqrRelAtivInspecao : public TfrmRelAgua {
    Q_OBJECT
public:
    explicit TqrRelAtivInspecao(QWidget* parent = nullptr);
    TReportItem* qrlPeriodo;
};

class TfrmRelVisitas : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TfrmRelVisitas(QWidget* parent = nullptr);
    QLineEdit* edtDataIni;
    QLineEdit* edtDataFim;
    RelCadastro::TFiltroLista estabelecimento, atividade, tipoVisita;
    QButtonGroup* rgOrdem;
    void FormShow(QObject* Sender) override;
    QString MontaSQL();
    void Imprime() override;
};

class TfrmRelAtivVigSanit : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TfrmRelAtivVigSanit(QWidget* parent = nullptr);
    QLineEdit* edtDataIni;
    QLineEdit* edtDataFim;
    RelCadastro::TFiltroLista grupo;
    QString MontaSQL(QVariantList& parametros);
    void Imprime() override;
};
