// Layouts of the transport register listings: vehicles, drivers, distances
// and material, simplified (columns) or detailed (a block per record),
// without or with a group, each ending with its count.
#pragma once

#include "fCustomRel.h"

#include <functional>
#include <initializer_list>

class TRelCadastroTr : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TRelCadastroTr(QWidget* parent);

    // A new page for every record, or for every group.
    void AvancaPagina(bool sim);
    TReportGroup* QRGroup1 = nullptr;

    // A printed value: a column of the row, or a text made of the row.
    struct Valor {
        QString titulo;
        QString campo;
        TReportCalc calc;
        TReportFormat formato;
        bool direita = false;
        bool centro = false;
    };

protected:
    void Titulo(const QString& titulo);
    void Colunas(const std::vector<Valor>& colunas, const std::vector<qreal>& larguras);
    // Lines of label and value pairs, each line split in equal parts.
    void Bloco(const std::vector<std::vector<Valor>>& linhas);
    void Grupo(const QString& rotulo, const QString& campoChave, TReportCalc texto);
    void Total(const QString& rotulo);
};

class Tfrm_rel_veiculo_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_veiculo_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_veiculo_grup_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_veiculo_grup_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_veiculo_class_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_veiculo_class_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_veiculo_det_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_veiculo_det_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_veiculo_det_grup_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_veiculo_det_grup_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_veiculo_det_class_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_veiculo_det_class_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_motorista_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_motorista_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_motorista_grupo_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_motorista_grupo_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_motorista_det_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_motorista_det_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_motorista_det_grupo_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_motorista_det_grupo_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_distancia_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_distancia_tr(QWidget* parent = nullptr);
};
class Tfrm_rel_material_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_material_tr(QWidget* parent = nullptr);
};
