// "Cadastro de Programas": the health programs, the medicines of each
// program and the patients enrolled in it.
#pragma once

#include "UCadEndereco.h"

class QGroupBox;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class TDataSetModel;

// A base form for records with a code and a name, extended with a type, notes and two lists that
// follow the current program. The overrides below are the points where the base form hands control
// to this class.
class TfrmProgramaCad : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmProgramaCad(QWidget* parent = nullptr);

    TClientDataSet* cdsPrograma;
    TClientDataSet* cdsMedProg;
    // For display only: it is filled by AposMover and takes no part in Aplica.
    TClientDataSet* cdsPacientes;
    QLineEdit* dbedtTipo;
    QToolButton* btnPesqTipo;
    QToolButton* spbtnCriaTipo;
    QLineEdit* edtNomeTipo;
    QPlainTextEdit* DBMemo1;
    QGroupBox* grpMedicamentos;
    QLineEdit* edtCodMedic;
    QToolButton* btnPesqMed;
    QToolButton* spbtnCriaMedic;
    QLineEdit* edtNomeMedic;
    QPushButton* btnMais;
    QPushButton* BtnMenos;
    QTableView* dbgrdMedicamentos;
    QTableView* dbgrdPacientes;

    void IniciaRegistro() override;
    void dbedtTipoExit();
    void btnPesqTipoClick();
    void spbtnCriaTipoClick();
    void edtCodMedicExit();
    void btnPesqMedClick();
    void spbtnCriaMedicClick();
    void btnMaisClick();
    void BtnMenosClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    // Also called by IniciaRegistro, so a new record starts with its own lists.
    void AposMover() override;
    bool UsuarioAoGravar() const override { return false; }

private:
    // Raised by the program dataset's reconcile handler and passed to the key helper in Aplica.
    bool m_conflitoChave = false;
};
