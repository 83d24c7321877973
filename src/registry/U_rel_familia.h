// Layouts of the family reports: full and simplified, each with or without a
// break column, and the synthetic list with the member counts.
#pragma once

#include "URelCadastro.h"
#include "fCustomRel.h"

#include <memory>

// The household codes of a family printed as words ("" for any other code).
QString PalavraDomicilio(const QString& coluna, const QVariant& valor);

class Tfrm_rel_familia_base : public TfrmCustomRel {
    Q_OBJECT
public:
    // completo: the household block; quebra: the break column (empty: none).
    Tfrm_rel_familia_base(bool completo, bool comQuebra, QWidget* parent = nullptr);

    TReportGroup* grupo = nullptr;
    TReportItem* qrlQuebra = nullptr;       // caption of the break
    TReportItem* qrdbQuebra = nullptr;      // value of the break
    TReportSection* membros = nullptr;

    // The break column and its caption (and the column the groups break on,
    // when not the printed one); a new page before each group (or family,
    // without a break) when asked.
    void DefineQuebra(const QString& coluna, const QString& legenda, const QString& chave = QString());
    void AvancaPagina(bool avanca);

protected:
    bool m_completo;
    bool m_identidade = false;   // simplified list without break: identity and CPF of the members
    std::unique_ptr<RelCadastro::TSubLista> m_membros;
    void montaMembros();
};

class Tfrm_rel_familia : public Tfrm_rel_familia_base {
    Q_OBJECT
public:
    explicit Tfrm_rel_familia(QWidget* parent = nullptr);
};

class Tfrm_rel_familia_group : public Tfrm_rel_familia_base {
    Q_OBJECT
public:
    explicit Tfrm_rel_familia_group(QWidget* parent = nullptr);
};

class Tfrm_rel_familia2 : public Tfrm_rel_familia_base {
    Q_OBJECT
public:
    explicit Tfrm_rel_familia2(QWidget* parent = nullptr);
};

class Tfrm_rel_familia_group2 : public Tfrm_rel_familia_base {
    Q_OBJECT
public:
    explicit Tfrm_rel_familia_group2(QWidget* parent = nullptr);
};

class TfrmRel_FamiliaSintetico : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_FamiliaSintetico(QWidget* parent = nullptr);
};
