// Register listings of the pharmacy: suppliers, laboratories, materials and
// medicines (with the patients of each medicine), and their layouts.
#pragma once

#include "USelRelEstoque.h"

// Forward declarations are enough because this header only holds pointers; code that calls members
// of a button group must include its full header itself.
class QButtonGroup;
class QGroupBox;

// A register layout: the standard page header with its fixed title.
class TRelCadastro : public TRelEstoque {
public:
    explicit TRelCadastro(const QString& titulo);
};

class Tfrm_rel_fornecedor : public TRelCadastro {
public:
    // The page-advance flag is fixed at construction and this class declares no member to change
    // it.
    explicit Tfrm_rel_fornecedor(bool avanca);
};
class Tfrm_rel_fornecedor_det : public TRelCadastro {
public:
    explicit Tfrm_rel_fornecedor_det(bool avanca);
};
class Tfrm_rel_laboratorio : public TRelCadastro {
public:
    explicit Tfrm_rel_laboratorio(bool avanca);
};
class Tfrm_rel_material : public TRelCadastro {
public:
    // rotuloGrupo empty: no break.
    Tfrm_rel_material(const QString& titulo, const QString& rotuloGrupo, bool avanca);
};
class Tfrm_rel_medicamento_grup : public TRelCadastro {
public:
    // Both flags are bool and their places differ between classes: avanca comes second here but
    // last in Tfrm_rel_med_pac_grup, so a swapped pair still compiles.
    Tfrm_rel_medicamento_grup(const QString& rotuloGrupo, bool avanca, bool detalhado);
};
class Tfrm_rel_med_pac_grup : public TRelCadastro {
public:
    Tfrm_rel_med_pac_grup(const QString& titulo, bool porPrograma, bool avanca);
};

class Tfrm_relatorio_fornecedor : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_fornecedor(QWidget* parent = nullptr);
    TFiltroLista fornecedor;
    // These raw pointers have no initializer, so they are indeterminate until the constructor
    // assigns them; nothing may read them earlier.
    QCheckBox* chkDetalhado;
    QCheckBox* chkAvancar;
    QButtonGroup* rgOrdem;
    // Being const, it cannot reassign the window's members, so building the query leaves the
    // filters as they were.
    QString MontaSQL() const;
    void Imprime() override;
};

class Tfrm_relatorio_laboratorio : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_laboratorio(QWidget* parent = nullptr);
    TFiltroLista laboratorio;
    QCheckBox* chkAvancar;
    QButtonGroup* rgOrdem;
    QString MontaSQL() const;
    void Imprime() override;
};

class Tfrm_relatorio_materiais : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_materiais(QWidget* parent = nullptr);
    TFiltroLista almoxarifado, material, classe;
    QCheckBox* ck_avancar;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgQuebra;
    QString MontaSQL() const;
    void Imprime() override;
};

class Tfrm_relatorio_medicamento : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_medicamento(QWidget* parent = nullptr);
    TFiltroLista almoxarifado, medicamento, classe, programa, tipo, componente;
    QCheckBox* ck_avancar;
    QCheckBox* ck_detalhado;
    QCheckBox* ck_paciente;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgQuebra;
    QPushButton* btnImprime;

    void ck_pacienteClick();
    void rgQuebraClick();
    // The level of detail is an argument, so the caller decides it; SQLPacientes takes none and
    // builds a separate query.
    QString SQLMedicamentos(bool detalhado) const;
    QString SQLPacientes() const;
    void Imprime() override;
};
