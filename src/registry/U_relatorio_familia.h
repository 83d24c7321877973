// "Relatório de Famílias": selection of the family reports (eight list
// filters, options, break and order) and the choice of the layout.
#pragma once

#include "URelCadastro.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TfrmCustomRel;
class Tfrm_rel_familia_base;

class Tfrm_relatorio_familia : public TfrmCustomBase {
    Q_OBJECT
public:
    enum TQuebra { qbSem, qbLogradouro, qbBairro, qbArea, qbMicroArea, qbSegmento, qbReligiao, qbAgente };
    enum TOrdem { orCodigo, orDescricao, orSIAB, orAgente };

    explicit Tfrm_relatorio_familia(QWidget* parent = nullptr);

    RelCadastro::TFiltroLista familia, rua, bairro, area, microarea, segmento, agente, paciente;
    QCheckBox* chkAvancaPagina;
    QCheckBox* chkSimplificado;
    QCheckBox* chkSintetico;
    QComboBox* rgQuebra;
    QComboBox* rgOrdem;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void bt_okClick();
    // Text of the AND conditions of the checked filters.
    QString MontaFiltro();
    // The statements of the three kinds of list (also used by the benchmark).
    QString SqlSemQuebra();
    QString SqlComQuebra();
    QString SqlSintetico();
    void ImprimeSemQuebra();
    void ImprimeComQuebra();
    void ImprimeSintetico();

    static QString ColunaQuebra(int quebra);
    static QString ColunaOrdem(int ordem);
    // True when the list holds a digit; its whole-number items (not -1).
    static bool ListaTemCodigo(const QString& lista);
    static QString ListaCodigosValidos(const QString& lista);

private:
    // The columns of the lists; with a break, its code as CODQUEBRA.
    QString colunas(int quebra) const;
    void imprime(TfrmCustomRel& rel, const QString& sql);
};
