// "Grupos de Atividades": the groups of economic activities and the
// activities that belong to each (ATIESTAB.GRUPO), a filter of reports.
#pragma once

#include "UCadEndereco.h"

// Declares the form that edits one group together with its activities. cdsGrupo and cdsAtividades
// hold the unsaved changes until Aplica sends them together, and m_filtro limits the list to the
// current group.
class QGroupBox;
class QSortFilterProxyModel;
class QTableView;
class TDataSetModel;

class TfrmGrupoAtiv : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmGrupoAtiv(QWidget* parent = nullptr);

    TClientDataSet* cdsGrupo;
    TClientDataSet* cdsAtividades;
    QGroupBox* grpAtividades;
    QLineEdit* edtCodAtiv;
    QLineEdit* edtDescrAtiv;
    QToolButton* spbtnPesqAtiv;
    QToolButton* spbtnCriaAtiv;
    QTableView* dbgAtividades;
    QPushButton* btnAdicionaItem;
    QPushButton* btnRemoveItem;

    void FormShow(QObject* Sender) override;
    void IniciaRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;
    void btnCancelarClick();
    void edtCodAtivExit();
    void spbtnPesqAtivClick();
    void spbtnCriaAtivClick();
    void btnAdicionaItemClick();
    void btnRemoveItemClick();
    // Shows the activities of the current group.
    void FiltraAtividades();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString&) override { return QString(); }
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    // Moving to another group changes the code the filter compares with, so the list has to be
    // filtered again.
    void AposMover() override { FiltraAtividades(); }
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override { return QStringLiteral("Aviso"); }

private:
    QSortFilterProxyModel* m_filtro = nullptr;
    TDataSetModel* m_modelo = nullptr;
    bool m_conflitoChave = false;
    // Set by ConfirmaExclusao and cleared by Aplica, which rereads the activities after a
    // successful deletion.
    bool m_excluindo = false;
};
