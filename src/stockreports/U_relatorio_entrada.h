// "Relatório de Entradas": the stock entries of medicines or materials of a
// period, entry by entry with their items, unit values, subtotals and
// totals, with or without a break by warehouse, entry kind or class; or a
// short list of one line per entry.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

// The detailed entry layouts: one class per kind and break.
class TRelEntrada : public TRelEstoque {
public:
    // quebra: 0 none, 1 warehouse, 2 entry kind, 3 class.
    TRelEntrada(bool material, int quebra);

    bool Material;
    int Quebra;
    QString Titulo;

    // The entry's sum of subtotals; the general total adds each entry's
    // total as printed (two decimals).
    double TotalEntrada = 0;
    qint64 ItensEntrada = 0;
    double TotalGeral = 0;

    TReportBand* QRGroupCab = nullptr;   // break header (layouts with break)
    TReportBand* QRGroupEntrada;         // entry header
    TReportBand* DetailBand1;

    void Inicia() override;
    // "Avançar Página": the outer group starts each group on a new page.
    void AvancaPagina(bool avanca);
    // Unit value × quantity; an item without value counts zero.
    static double SubTotal(const TReportRow& r);
};

class Tfrm_rel_entrada : public TRelEntrada {
public:
    Tfrm_rel_entrada() : TRelEntrada(false, 0) {}
};
class Tfrm_rel_entrada_mat : public TRelEntrada {
public:
    Tfrm_rel_entrada_mat() : TRelEntrada(true, 0) {}
};
class Tfrm_rel_entrada_grup : public TRelEntrada {
public:
    explicit Tfrm_rel_entrada_grup(int quebra) : TRelEntrada(false, quebra) {}
};
class Tfrm_rel_entrada_mat_grup : public TRelEntrada {
public:
    explicit Tfrm_rel_entrada_mat_grup(int quebra) : TRelEntrada(true, quebra) {}
};

// The short list: one line per entry.
class TfrmRel_EntradaSintetico : public TRelEstoque {
public:
    TfrmRel_EntradaSintetico();
    qint64 Entradas = 0;
    double Total = 0;
    void Inicia() override
    {
        Entradas = 0;
        Total = 0;
    }
};

class Tfrm_relatorio_entrada : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_entrada(QWidget* parent = nullptr);

    TFiltroLista almox, medMat, fornec, classe, tpMedic;
    QCheckBox* ck_almoxarifado;
    QLineEdit* edt_almoxarifado;
    QCheckBox* ck_med_mat;
    QLineEdit* edt_medi_mat;
    QCheckBox* ck_fornecedor;
    QLineEdit* edt_fornecedor;
    QCheckBox* ck_classe;
    QLineEdit* edt_classe;
    QCheckBox* ck_TpMedic;
    QLineEdit* Edt_TpMedic;
    QCheckBox* ck_tipo_entrada;
    QComboBox* cmb_tipo_entrada;
    QButtonGroup* rgTipo;
    QButtonGroup* RGOrdem;
    QButtonGroup* rgQuebra;
    QCheckBox* ck_avancar;
    QCheckBox* ck_sintetico;
    QPushButton* btnImprime;
    QPushButton* bt_fechar;

    static QStringList TiposEntrada(bool material);

    void FormShow(QObject* Sender) override;
    void rgTipoClick();
    // Rebuilds the entry-kind list of the chosen kind (nothing chosen).
    void MontaTiposEntrada();
    void spbtnPesqMedicClick();
    void spbtnPesqFornecClick();
    void spbtnPesqClasseClick();
    void spbtnPesqTpMedClick();
    void Imprime() override;

    bool EhMaterial() const;
    // The detailed SQL of the window's settings and the values bound to it.
    QString MontaSQL(QVariantList& parametros) const;
    QString MontaSQLSintetico() const;

private:
    void ImprimeDetalhado();
    void ImprimeSintetico();
};
