// "Cadastro de Profissional Autorizador de Laudo AIH": the professionals who
// authorize hospital admission requests (PROFAUT). The requests keep the
// professional's name, not the code.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// FormShow, SalvaPendencias and eventFilter replace virtual methods of the base window. The button
// and field handlers are plain methods, not slots, so they must be connected by member pointer or
// called directly; a lookup by name would not find them.
class TfrmCadProfAutorizador : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCadProfAutorizador(QWidget* parent = nullptr);

    // The widget and dataset pointers have no initial value, so nothing may read them, an event
    // filter included, before they are assigned.
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbedtNome;
    QLineEdit* dbedtOrgaoEmissor;
    QLineEdit* dbedtNrDocumento;
    QComboBox* dbcbTpDocumento;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;
    TClientDataSet* cdsProfAut;

    bool SomenteLeitura = false;
    // Starts as dsBrowse, with an empty CodigoAnterior, so the pair can be read even before it is
    // first set.
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;
    QString CodigoAnterior;

    bool SalvaPendencias(bool Pergunta) override;

    void FormShow(QObject* Sender) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void dbedtNrDocumentoExit();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void novoRegistro();
    void localiza(const QString& codigo);
    bool documentoValido(bool mensagens) const;

    bool m_conflitoChave = false;
};
