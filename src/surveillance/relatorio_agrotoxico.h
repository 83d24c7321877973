// "Relatório de Agrotóxico": the pesticide register listed; and its layout.
#pragma once

#include "URelAgua.h"

class Tfrm_rel_agrotoxico : public TfrmRelAgua {
    Q_OBJECT
public:
    explicit Tfrm_rel_agrotoxico(QWidget* parent = nullptr);
};

class Tfrm_relatorio_agrotoxico : public TfrmRelAguaBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_agrotoxico(QWidget* parent = nullptr);
    RelCadastro::TFiltroLista agrotoxico;
    QString MontaSQL();
    void Imprime() override;
};
