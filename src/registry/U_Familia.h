// "Cadastro de Família": a family (FAMILIA) with its members (FAMILIA2), the
// head of the family, and the household it lives in now (read only).
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTabWidget;
class QToolButton;
class TDataSetModel;

class Tfrm_Familia : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_Familia(QWidget* parent = nullptr);

    QLineEdit* dbedtCodigo;
    QToolButton* btnpesqFam;
    QLineEdit* dbedtNomeFam;
    QTabWidget* pgcFamilia;
    // members
    QLineEdit* edt_cod_pac;
    QToolButton* spbtnPesqPac;
    QToolButton* spbtnCriaPac;
    QLineEdit* edt_paciente;
    QLineEdit* edt_nascimento;
    QLineEdit* edt_cod_pare;
    QToolButton* spbtnPesqPar;
    QToolButton* spbtnCriaParente;
    QLineEdit* edt_parentesco;
    QPushButton* btnMaisPessoa;
    QPushButton* btnMenosPessoa;
    QTableView* grdFamilia;
    // complementary
    QLineEdit* dbedtReligCod;
    QToolButton* spbtnPesqRelig;
    QToolButton* spbtnCriaReligiao;
    QLineEdit* dbedtReligNome;
    QLineEdit* dbedtSIAB;
    QCheckBox* dbchkVeiculo;
    QPlainTextEdit* dbedtMemo;
    // household (read only)
    QList<QLineEdit*> edtsDomicilio;
    QPushButton* btnCadPessoa;
    // buttons
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    TClientDataSet* cdsFamilia;
    TClientDataSet* cdsMembros;
    TDataSetModel* dsMembros;

    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovaFamilia();
    void LimpaPessoa();
    void MarcaResponsavel();
    void ExcluiFamilia();
    // The household column's edit on the "Domicílio" tab (null when none).
    QLineEdit* CampoDomicilio(const QString& campo) const;

    void FormShow(QObject* Sender) override;
    void cdsFamiliaAfterScroll();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void btnpesqFamClick();
    void edt_cod_pacExit();
    void spbtnPesqPacClick();
    void spbtnCriaPacClick();
    void edt_cod_pareExit();
    void spbtnPesqParClick();
    void dbedtReligCodExit();
    void spbtnPesqReligClick();
    void btnMaisPessoaClick();
    void btnMenosPessoaClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LocalizaFamilia(const QString& codigo);
    void EditaFamilia();
    QString SqlFamilia() const;
    bool Recusa(const QString& texto, QWidget* foco, int aba);
    bool recusaMembroDeOutraFamilia(qint64 familia);

    TDataSetState m_estadoAnterior = TDataSetState::dsInactive;   // EstadoAnterior
    QString m_codigoAnterior;                                      // CodigoAnterior
    qint64 m_codigoProposto = 0;   // code shown to a new family before its save
    bool m_gravando = false;       // the members are not reloaded while the family is written
    bool m_carregando = false;     // the memo is being filled by the window
};
