// "Quantidade de Visitas Domiciliares": the home visits of a period, filtered
// by shift, outcome, unit, professional, patient, team, micro-area and sex,
// printed one row per visit on the standard frame, grouped by the chosen key
// with the number of visits under each group.
#pragma once

#include "fSelRelBase.h"

#include <QVariantList>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class TClientDataSet;
class TDateEdit;
namespace RelCadastro { struct TFiltroLista; }

class TfrmRelVisitaDomiciliar : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmRelVisitaDomiciliar(QWidget* parent = nullptr);
    ~TfrmRelVisitaDomiciliar() override;

    TDateEdit* dteDataInicial;
    TDateEdit* dteDataFinal;
    QCheckBox* chkTurnoManha;
    QCheckBox* chkTurnoTarde;
    QCheckBox* chkTurnoNoite;
    QCheckBox* chkDesfechoRealizada;
    QCheckBox* chkDesfechoRecusada;
    QCheckBox* chkDesfechoAusente;
    RelCadastro::TFiltroLista* unidade;
    RelCadastro::TFiltroLista* profissional;
    RelCadastro::TFiltroLista* paciente;
    RelCadastro::TFiltroLista* equipe;
    RelCadastro::TFiltroLista* microarea;
    QButtonGroup* rgSexo;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgAgrupar;
    TClientDataSet* sdsPrefeitura;

    void FormShow(QObject* Sender) override;
    void pImprimir() override;
    // The checks before the query; false after showing the refusal.
    bool ValidaFiltros();
    // The statement and its bound values; the list filters are checked here
    // (codes and ranges only), a refusal names the filter and returns false.
    bool MontaConsulta(QString& sql, QVariantList& params);
    // The rows as printed, sorted: the query's columns, then the group's key
    // and header text. recusado tells a list filter refused.
    QVector<QVariantList> Linhas(bool* recusado = nullptr);

private:
    void montaRelatorio();
};
