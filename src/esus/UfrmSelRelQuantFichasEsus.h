// "Relatório de Quantidade Fichas e-SUS": for each health unit and each month
// of a period, how many sheets of each e-SUS kind the database's sheet
// routines return, with the row's total, the group's and the report's sums.
#pragma once

#include "fSelRelBase.h"

#include <QVariantList>
#include <QVector>

class QButtonGroup;
class TClientDataSet;
class TDateEdit;
namespace RelCadastro { struct TFiltroLista; }

class TfrmSelRelQuantidadeFichas : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSelRelQuantidadeFichas(QWidget* parent = nullptr);
    ~TfrmSelRelQuantidadeFichas() override;

    TDateEdit* dteDataInicial;
    TDateEdit* dteDataFinal;
    RelCadastro::TFiltroLista* unidade;
    RelCadastro::TFiltroLista* equipe;
    RelCadastro::TFiltroLista* profissional;
    RelCadastro::TFiltroLista* microarea;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgAgrupar;
    TClientDataSet* sdsPrefeitura;

    void FormShow(QObject* Sender) override;
    void pImprimir() override;
    bool ValidaFiltros();
    // The statement of the unit × month rows and its bound values; false
    // after refusing a list filter.
    bool MontaConsulta(QString& sql, QVariantList& params);
    // The rows, sorted: the query's columns, the row's total, then the
    // group's key and header text.
    QVector<QVariantList> Linhas(bool* recusado = nullptr);

private:
    void montaRelatorio();
};
