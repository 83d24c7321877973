// Layouts of the expense item listing: the items of the trips' cost records
// with their origin, type and trip, plain or grouped by origin or by type.
#pragma once

#include "U_rel_cadastros_tr.h"

class Tfrm_rel_despesa_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_despesa_tr(QWidget* parent = nullptr);
};

class Tfrm_rel_despesa_grupo_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_despesa_grupo_tr(QWidget* parent = nullptr);
};

class Tfrm_rel_despesa_class_tr : public TRelCadastroTr {
    Q_OBJECT
public:
    explicit Tfrm_rel_despesa_class_tr(QWidget* parent = nullptr);
};
