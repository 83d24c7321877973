// The establishment lists of the sanitary surveillance: the register with
// the latest licence's dates, the count per activity group and activity,
// and the list ordered by group, activity and name.
#pragma once

#include "URelAgua.h"
#include "URelVigilancia.h"

class QButtonGroup;

class TqrRelCadastroEstab : public TfrmRelAgua {
    Q_OBJECT
public:
    explicit TqrRelCadastroEstab(QWidget* parent = nullptr);
};

class TqrRelEstabAtividade : public TfrmRelAgua {
    Q_OBJECT
public:
    explicit TqrRelEstabAtividade(QWidget* parent = nullptr);
};

class TqrRelEstabelecimento : public TfrmRelAgua {
    Q_OBJECT
public:
    explicit TqrRelEstabelecimento(QWidget* parent = nullptr);
};

class TfrmRelCadastroEstab : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TfrmRelCadastroEstab(QWidget* parent = nullptr);
    RelCadastro::TFiltroLista estabelecimento, atividade;
    QString MontaSQL();
    void Imprime() override;
};

class TfrmRelEstabAtividade : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TfrmRelEstabAtividade(QWidget* parent = nullptr);
    RelCadastro::TFiltroLista grupo, atividade, bairro;
    QString MontaSQL();
    void Imprime() override;
};

class TfrmRelEstabelecimento : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TfrmRelEstabelecimento(QWidget* parent = nullptr);
    RelCadastro::TFiltroLista grupo, atividade, estabelecimento;
    QButtonGroup* rgSituacao;
    QString MontaSQL();
    void Imprime() override;
};
