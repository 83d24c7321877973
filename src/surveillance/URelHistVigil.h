// Licence and visit history lists of the sanitary surveillance: licences
// by activity, their expiry, licences by address, the visit history with
// its irregularities, and establishments by the dates of their activity.
#pragma once

#include "URelAgua.h"
#include "URelVigilancia.h"

#include <memory>

// Declares printed reports and the windows where the user chooses what goes into them. The report
// classes derive from TfrmRelAgua and mostly receive their order, break or page option when they
// are built, while TVigilRP12a receives them through Prepara. The windows derive from
// TfrmRelVigilBase: a click on its print button runs btnImprimirClick, which calls the window's
// own Imprime under a common error guard. Each window also has a MontaSQL that returns the select
// as text and takes a list for the values bound to it, so text and values have to stay in step.
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class TVigilRP12a : public TfrmRelAgua {
    Q_OBJECT
public:
    explicit TVigilRP12a(QWidget* parent = nullptr);
    void Prepara(int ordem, bool avanca);
    TReportItem* qrlOrdem;
    TReportItem* qrdOrdem;
};

class TVigilRP13a : public TfrmRelAgua {
    Q_OBJECT
public:
    TVigilRP13a(QWidget* parent, int ordem);
};

class TVigilRP14a : public TfrmRelAgua {
    Q_OBJECT
public:
    // legenda empty: no break.
    TVigilRP14a(QWidget* parent, const QString& legenda, const QString& campo);
};

class TVigilRP15a : public TfrmRelAgua {
    Q_OBJECT
public:
    TVigilRP15a(QWidget* parent, int ordem, bool nova);
    ~TVigilRP15a() override;
    // The irregularity names of a visit, without accents, upper-cased, joined by ", ".
    QString Irregularidades(const QVariant& visita);

private:
    // Owned by the report and released with it, so nothing may keep a pointer to it after the
    // report is gone.
    std::unique_ptr<RelCadastro::TSubLista> m_irregularidades;
};

class TVigilRP16a : public TfrmRelAgua {
    Q_OBJECT
public:
    explicit TVigilRP16a(QWidget* parent = nullptr);
};

class TVigilRP17a : public TfrmRelAgua {
    Q_OBJECT
public:
    explicit TVigilRP17a(QWidget* parent = nullptr);
};

class TVigil10a : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TVigil10a(QWidget* parent = nullptr);
    QLineEdit* edt_Ramo;
    QButtonGroup* rgTipoAtividade;
    QButtonGroup* rgOrdem;
    // The widgets in these start out null. CondicaoData treats a null check box as unticked, so a
    // filter never passed to AdicionaData adds no condition.
    TFiltroData solicitacao, emissao, validade;
    QCheckBox* chkAvancaPagina;
    QString MontaSQL(QVariantList& parametros);
    void Imprime() override;
};

class TVigil11a : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TVigil11a(QWidget* parent = nullptr);
    QButtonGroup* rgSelecao;
    QLineEdit* edtExpirados;
    QLineEdit* edtAExpirar;
    QButtonGroup* rgOrdem;
    QCheckBox* chkAvancaPagina;
    void SelecaoClick();
    QString MontaSQL(QVariantList& parametros);
    void Imprime() override;
};

class TVigil12a : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TVigil12a(QWidget* parent = nullptr);
    QButtonGroup* rgSelecao;
    QLineEdit* edt_Bairro;
    QLineEdit* edt_Rua;
    QButtonGroup* rgOrdem;
    QCheckBox* chkAvancaPagina;
    void SelecaoClick();
    QString MontaSQL(QVariantList& parametros, QString& quebra);
    void Imprime() override;
};

class TVigil13a : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TVigil13a(QWidget* parent = nullptr);
    TFiltroData data;
    // PesquisaEstabelecimento and PesquisaTipoVisita capture the filter they are given by
    // reference, so such a filter must live as long as the window, as a member does.
    RelCadastro::TFiltroLista estabelecimento, tipoVisita;
    QCheckBox* chkAvancaPagina;
    QButtonGroup* rgOrdem;
    void FormShow(QObject* Sender) override;
    QString MontaSQL(QVariantList& parametros);
    void Imprime() override;
};

class TfrmRelEstab : public TfrmRelVigilBase {
    Q_OBJECT
public:
    explicit TfrmRelEstab(QWidget* parent = nullptr);
    QRadioButton* rbInicio;
    QRadioButton* rbFim;
    RelCadastro::TFiltroLista atividade;
    QButtonGroup* rgOrdem;
    QCheckBox* chkAvancaPagina;
    QCheckBox* chkDetalhado;
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QString MontaSQL(QVariantList& parametros);
    void Imprime() override;
};
