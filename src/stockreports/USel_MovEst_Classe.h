// "Movimentação do Estoque por Classe": the movement of a period in money,
// one row per class group of the generic list GRUPO_CLASSE, materials and
// medicines of a group summed into its one row.
#pragma once

#include "USelRelEstoque.h"

#include <QElapsedTimer>

class QCheckBox;
class QLabel;
class QProgressBar;
class TDiaSemanaPeriodo;

class TfrmRel_MovEst_Classe : public TRelEstoque {
public:
    // precoMedio: without the variation column, the description wider.
    explicit TfrmRel_MovEst_Classe(bool precoMedio);
};

class TfrmSel_MovEst_Classe : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmSel_MovEst_Classe(QWidget* parent = nullptr);

    QLineEdit* edtDiaSem1;
    QLineEdit* edtDiaSem2;
    QCheckBox* chkAjusteInvent;   // "Com Agrupamento por Classe" at the average price
    QCheckBox* chkPrecoCad;       // "Atualizar Preço Implantação" at the average price
    QCheckBox* chkMedicam;
    QCheckBox* chkPrecoMedio;
    QProgressBar* pbProgresso;
    QLabel* lblProgresso;

    void FormShow(QObject* Sender) override;
    void chkPrecoMedioClick();
    void Imprime() override;
    void btnFecharClick() override;

    // One row per group: GRUPO, QTDANT, QTDENT, QTDSAI, QTDATU, VARIACAO.
    struct TGrupo {
        QString grupo;
        double ant = 0, ent = 0, sai = 0, atu = 0, variacao = 0;
    };

private:
    TDiaSemanaPeriodo* m_dias;
    QElapsedTimer m_relogio;
    // Adds the groups of one kind; false when its list is empty.
    bool Passo(DbTransaction& tr, bool medicamento, QVector<TGrupo>& grupos);
};
