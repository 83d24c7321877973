// "Visita Domiciliar": the home visits of the community health agents, one
// sheet a visit to a registered patient, with its reasons.
#pragma once

#include "UFichaEsus.h"

// Declares the home visit form as a specialisation of TfrmFichaEsus. The overrides hook its
// validation, its step before posting, its child datasets, its search and its error display into
// the base form's flow. The reasons of a visit are kept in a dataset and grid of their own beside
// the fields of the sheet.
class QCheckBox;
class QTableView;
class TDataSetModel;
class TDBGrupoOpcoes;

class TfrmVisitaDomiciliar : public TfrmFichaEsus {
    Q_OBJECT
public:
    explicit TfrmVisitaDomiciliar(QWidget* parent = nullptr);

    TClientDataSet* cdsMotivos;
    QCheckBox* dbchkCompartilhada;
    QLineEdit* dbedtCodPaciente;
    QToolButton* spbtnPaciente;
    QLabel* lblNomePaciente;
    TDBGrupoOpcoes* dbrgTurno;
    TDBGrupoOpcoes* dbrgDesfecho;
    QComboBox* dblkcbbTipoImovel;
    QLineEdit* edtCodMotivo;
    QLineEdit* edtDescMotivo;
    QToolButton* spbtnMotivo;
    QPushButton* btnAdicionaMotivo;
    QPushButton* btnExcluiMotivo;
    QTableView* grdMotivos;

    void FormShow(QObject* Sender) override;
    void NovaFicha() override;
    void PesquisaPaciente(qint64 codigo);
    void PesquisaMotivo(qint64 codigo);
    void AdicionaMotivo();
    void ExcluiMotivo();

protected:
    void ValidaFicha(TListaErrosFicha& erros) override;
    void AntesDePostar(bool novo) override;
    QList<QPair<TClientDataSet*, QString>> ListasFilhas() const override;
    void AoMover() override;
    QString ExecutaPesquisaFichas() override;
    void MostraErros(const TListaErrosFicha& erros) override;

private:
    void montaTela();
    void abreMotivos(qint64 codigo);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Stays null until it is assigned, so code that can run before that has to test it.
    TDataSetModel* m_modeloMotivos = nullptr;
    qint64 m_motivosDe = -2;
    bool m_ajustando = false;
};
