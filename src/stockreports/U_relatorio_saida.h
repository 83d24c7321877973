// "Relatório de Saídas": what left the warehouses through stock exits in a
// period, per exit and summed per item, with or without a break by
// warehouse, receiving body or class; and its four layouts.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

// The exit layouts: one class per kind and break, one declaration.
class TRelSaida : public TRelEstoque {
public:
    // quebra: 0 none, 1 warehouse, 2 receiving body, 3 class.
    TRelSaida(bool material, int quebra);

    bool Material;
    int Quebra;
    // Period texts of the window (layouts without break).
    QString DataInicial, DataFinal;

    // Totals of the exit, the group, all detail lines and all summary lines.
    TTotalEstoque TotalSaida, TotalGrupo, TotalDetalhe, TotalResumo;
    bool ResumoIniciado = false;
    int PaginaResumo = 0;
    int PrimeiraLinhaResumo = 0;

    TReportBand* ColumnHeaderBand1;
    TReportBand* QRGroupCab;        // group header (layouts with break)
    TReportBand* QRGroupSaida;      // exit header
    TReportBand* DetailBand1;

    void Inicia() override;
    // "Avançar Página": the first group band starts each group on a page.
    void AvancaPagina(bool avanca);
    // Line total of a detail row.
    double TotalLinha(const TReportRow& r) const;
    // Whether the column header of the page starting at this row shows the
    // summary captions: on every page after the one on which the summary
    // began (a page that starts with the first summary row is that page).
    bool CabecalhoResumo(const TReportRow& r) const
    {
        return ResumoIniciado && Resumo(r) && r.line() > PrimeiraLinhaResumo;
    }
};

class Tfrm_rel_saida : public TRelSaida {
public:
    Tfrm_rel_saida() : TRelSaida(false, 0) {}
};
class Tfrm_rel_saida_mat : public TRelSaida {
public:
    Tfrm_rel_saida_mat() : TRelSaida(true, 0) {}
};
class Tfrm_rel_saida_grup : public TRelSaida {
public:
    explicit Tfrm_rel_saida_grup(int quebra) : TRelSaida(false, quebra) {}
};
class Tfrm_rel_saida_mat_grup : public TRelSaida {
public:
    explicit Tfrm_rel_saida_mat_grup(int quebra) : TRelSaida(true, quebra) {}
};

class Tfrm_relatorio_saida : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_saida(QWidget* parent = nullptr);

    TFiltroLista almox, medMat, orgao, classe, tpMedic;
    QCheckBox* ck_almoxarifado;
    QLineEdit* edt_almoxarifado;
    QCheckBox* ck_med_mat;
    QLineEdit* edt_medi_mat;
    QCheckBox* ck_orgao;
    QLineEdit* edt_orgao;
    QCheckBox* ck_classe;
    QLineEdit* edt_classe;
    QCheckBox* ck_TpMedic;
    QLineEdit* Edt_TpMedic;
    QButtonGroup* rgTipo;
    QButtonGroup* RGOrdem;
    QButtonGroup* rgQuebra;
    QCheckBox* ck_avancar;
    QPushButton* btnImprime;
    QPushButton* bt_fechar;

    void rgTipoClick();
    void spbtnPesqMedicClick();
    void spbtnPesqOrgaoClick();
    void spbtnPesqClasseClick();
    void spbtnPesqTpMedClick();
    void btnImprimeClick() { btnImprimirClick(); }
    void Imprime() override;

    bool EhMaterial() const;
    // The detail and summary SQL of the window's settings.
    void MontaRelMedicamento(QString& detalhe, QString& resumo);
    void MontaRelMaterial(QString& detalhe, QString& resumo);
    void MontaRelMedicamentoGrupo(QString& detalhe, QString& resumo);
    void MontaRelMaterialGrupo(QString& detalhe, QString& resumo);
    void ImprimeRelMedicamento(const QString& detalhe, const QString& resumo);
    void ImprimeRelMaterial(const QString& detalhe, const QString& resumo);
    void ImprimeRelMedicamentoGrupo(const QString& detalhe, const QString& resumo);
    void ImprimeRelMaterialGrupo(const QString& detalhe, const QString& resumo);

private:
    QString Condicoes(bool material) const;
    void Roda(TRelSaida& rel, const QString& detalhe, const QString& resumo);
};
