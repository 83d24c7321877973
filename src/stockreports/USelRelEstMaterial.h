// "Posição do Estoque de Materiais": the present balance rows of the
// materials (material, warehouse, batch, validity) with their quantity and
// value at the register price or the last entry's, read from
// f_posicao_estoque_materiais, optionally grouped by warehouse or class.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

class TfrmRelEstMaterial : public TRelEstoque {
public:
    TfrmRelEstMaterial();

    TReportItem* qrlTituloRel;
    TReportGroup* Grupo;
    TReportItem* qrlGrupo;

    // The run's settings: the grouping column ("" none), analytic, zebra,
    // a new page per group.
    void Configura(const QString& quebra, bool analitico, bool zebrado, bool novaPagina);

private:
    QString m_quebra, m_chave;
    QVector<TReportItem*> m_analiticos;
};

class TfrmSelRelEstMaterial : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmSelRelEstMaterial(QWidget* parent = nullptr);

    TFiltroLista Material;   // chkMaterial / edtMaterial
    TFiltroLista Almox;      // chkAlmox / edtAlmoxarifado
    TFiltroLista Classe;     // chkClasse / edtClasse
    QCheckBox* chkNovaPagina;
    QCheckBox* chkZerado;
    QCheckBox* chkZebrado;
    QCheckBox* chkAnalitico;
    QCheckBox* chkAtivos;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgQuebra;
    QRadioButton* rdbUltimaEntrada;
    QRadioButton* rdbPrecoCadastro;
    QCheckBox* chkConsiderarEntrComValorZerado;
    QLabel* lblMsgAlertaUltimaEntrada;
    QLineEdit* edtConsultando;

    void FormShow(QObject* Sender) override;
    void Imprime() override;
    void rdbPrecoClick();
    void rgQuebraClick();

    // The statement of the window's settings.
    QString SQLPosicao() const;

private:
    QWidget* m_grupoPreco;
};
