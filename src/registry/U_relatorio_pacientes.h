// "Relatório de Pacientes": the selection of the patient listing report.
#pragma once

#include "fCustomBase.h"

#include <QVariantList>

// Declares the form that narrows the patient listing and starts its printing. Most criteria pair a
// check box with an edit or combo box, often with a search button. The Filtro methods return
// pieces of SQL text, and MontaSQL yields the whole query together with its bound values. MontaSQL
// and imprime take the same two flags, detalhado and agrupado, whose four combinations match the
// four public Imprime methods.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QButtonGroup;
class QToolButton;
class QPushButton;
class Tfrm_rel_paciente;

class Tfrm_relatorio_paciente : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_paciente(QWidget* parent = nullptr);

    // None of these pointers has an initializer, so each is indeterminate until construction
    // assigns it; nothing may read one earlier.
    QCheckBox* ck_paciente;   QLineEdit* edt_paciente;   QToolButton* spbtnPesqPac;
    QCheckBox* ck_cartao;     QLineEdit* edt_cartao;     QToolButton* spbtnPesqSUS;
    QCheckBox* ck_programa;   QLineEdit* edt_programa;   QToolButton* spbtnPesqProg;
    QCheckBox* ck_renda;      QLineEdit* edt_renda;      QToolButton* spbtnPesqRenda;
    QCheckBox* ck_logradouro; QLineEdit* edt_logradouro; QToolButton* spbtnPesqLogr;
    QCheckBox* ck_bairro;     QLineEdit* edt_bairro;     QToolButton* spbtnPesqBair;
    QCheckBox* ck_Munic;      QLineEdit* edt_Municipio;  QToolButton* spbtnPesqMunic;
    QCheckBox* ck_UPS;        QLineEdit* Edt_UPS;        QToolButton* spbtnPesqUnid;
    QCheckBox* ck_sexo;       QComboBox* cbx_sexo;
    QCheckBox* ck_Profissao;  QComboBox* CmbProfissao;
    QCheckBox* chkBoxIdade;   QLineEdit* edtIdadeIni;    QLineEdit* edtIdadeFim;
    QCheckBox* chkMicroarea;  QLineEdit* edtMicroarea;   QToolButton* btnPesqMicroarea;
    QCheckBox* ck_detalhado;
    QCheckBox* ck_avancar;
    QCheckBox* ck_idade;
    QCheckBox* ck_medicamento;
    QCheckBox* ck_falecido;
    QCheckBox* ck_doador;
    QButtonGroup* RGOrdena;
    QButtonGroup* rgQuebra;
    QButtonGroup* rgrpFalecido;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;

    void FormShow(QObject* Sender) override;
    void CarregaProfissoes();
    void bt_okClick();
    void bt_fecharClick();
    void ck_detalhadoClick();
    void ck_falecidoClick();
    void ck_doadorClick();
    void edtIdadeIniExit();

    QString FiltroSituacao() const;
    QString FiltroDoador() const;
    // The const covers the form, not parametros: the call may extend the caller's list, so text
    // and list must be used together.
    QString FiltroProfissao(QVariantList& parametros) const;
    QString FiltrosSelecao(QVariantList& parametros) const;
    QString FiltroMicroarea() const;
    // The query of the chosen routine with its bound values.
    QString MontaSQL(bool detalhado, bool agrupado, QVariantList& parametros) const;

    void ImprimeSimplificado();
    void ImprimeDetalhado();
    void ImprimeSimplificadoGrupo();
    void ImprimeDetalhadoGrupo();

protected:
    // Qt calls this only for objects on which the filter was installed; returning true keeps the
    // event from them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void imprime(Tfrm_rel_paciente& layout, bool detalhado, bool agrupado);
    // A QButtonGroup draws nothing and only manages its buttons, hence the separate caixa to hold
    // them.
    QButtonGroup* radios(QGroupBox* caixa, const QStringList& itens, int colunas);
};
