// "Quantidade de Fichas de Atividades Coletivas": the collective activities
// of a period, one row per activity and responsible professional with the
// number of its participants that pass the filters, grouped with the number
// of activities under each group.
#pragma once

#include "fSelRelBase.h"

#include <QComboBox>
#include <QVariantList>
#include <QVector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QToolButton;
class TClientDataSet;
class TDateEdit;
namespace RelCadastro { struct TFiltroLista; }

// A pull-down list whose items are ticked (space or a click) and stay open
// while ticking; each item carries its e-SUS code.
class TComboMarcavel : public QComboBox {
    Q_OBJECT
public:
    explicit TComboMarcavel(QWidget* parent = nullptr);
    void Acrescenta(const QString& texto, int codigo);
    void Marca(int codigo, bool marcado = true);
    // The ticked codes, comma-separated, in list order; "" when none.
    QString CodigosMarcados() const;
    void hidePopup() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void inverte(int linha);
    void atualizaTexto();
    QStandardItemModel* m_modelo;
    bool m_mantemAberto = false;
};

class TfrmRelAtivColetivas : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmRelAtivColetivas(QWidget* parent = nullptr);
    ~TfrmRelAtivColetivas() override;

    TDateEdit* dteDataInicial;
    TDateEdit* dteDataFinal;
    QCheckBox* chkTurnoManha;
    QCheckBox* chkTurnoTarde;
    QCheckBox* chkTurnoNoite;
    RelCadastro::TFiltroLista* unidade;
    RelCadastro::TFiltroLista* profissional;
    RelCadastro::TFiltroLista* participante;
    RelCadastro::TFiltroLista* equipe;
    RelCadastro::TFiltroLista* microarea;
    QRadioButton* rbAtivUnid;
    QLineEdit* edtAtivUnid;
    QToolButton* btnPesqAtivUnid;
    QRadioButton* rbAtivInep;
    QLineEdit* edtAtivInep;
    QRadioButton* rbAtivOutra;
    QComboBox* cbbAtividades;
    TComboMarcavel* chkcompTemasReuniao;
    TComboMarcavel* chkcompPublicoAlvo;
    TComboMarcavel* chkcompTemasSaude;
    TComboMarcavel* chkcompPraticasSaude;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgAgrupar;
    TClientDataSet* sdsPrefeitura;

    void FormShow(QObject* Sender) override;
    // Fills the four lists; the two items of the 2.1 and 2.2 interfaces only then.
    void CarregaListas();
    void rbAtivClick();
    void pImprimir() override;
    bool ValidaFiltros();
    bool MontaConsulta(QString& sql, QVariantList& params);
    QVector<QVariantList> Linhas(bool* recusado = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaRelatorio();
    bool m_versao21 = false;
};
