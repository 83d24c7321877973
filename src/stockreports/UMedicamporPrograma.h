// "Medicamentos por Programa": the quantities of medicines dispensed in a
// period counted per health program (a medicine linked to several programs
// counts in each), analytic (warehouse, program, patient) or summary; and
// "Relatorio de Medicamentos por Programa", the medicines linked to each
// program.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;

class TqrMedicamporProgramaAnalit : public TRelEstoque {
public:
    // sqlTotais: the report's joins and conditions, from its "from" up to
    // before its "group by", for the three totals of the summary band.
    explicit TqrMedicamporProgramaAnalit(const QString& sqlTotais);

private:
    QString m_sqlTotais;
    QVariant Total(const QString& selecao);
};

class TqrMedicamporProgramaSint : public TRelEstoque {
public:
    TqrMedicamporProgramaSint();
};

class TqrRelMedicPrograma : public TRelEstoque {
public:
    TqrRelMedicPrograma();
};

class TfrmMedicamporPrograma : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmMedicamporPrograma(QWidget* parent = nullptr);

    TFiltroLista almoxarifado, programa, paciente, medicamento;
    QCheckBox* chkPacProg;
    QButtonGroup* rgTipo;   // 0 "Analítico", 1 "Sintético"

    // The statements of the two layouts (the summary's without its order).
    QString SQLAnalitico() const;
    QString SQLSintetico() const;

    void rgTipoClick();
    void Imprime() override;

private:
    QString Corpo() const;
};

class TfrmRelMedicPrograma : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmRelMedicPrograma(QWidget* parent = nullptr);

    TFiltroLista programa;
    QCheckBox* chkPrograma;
    QLineEdit* edtPrograma;

    void FormShow(QObject* Sender) override;
    void Imprime() override;
};
