// "Inspeção Sanitária": one inspection of an establishment on a date, with
// the answer ("Sim", "Não", "NA") given to each item of the checklists.
#pragma once

#include "UCadEndereco.h"

class QTableWidget;

class TfrmInspSanitaria : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmInspSanitaria(QWidget* parent = nullptr);

    TClientDataSet* cdsInspecao;
    QLineEdit* dbedtData;
    QLineEdit* dbedtEstab;
    QToolButton* spbtnPesqEstab;
    QToolButton* spbtnCriaEstab;
    QLineEdit* edtNomeEstab;
    QTableWidget* grdAvaliacao;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void IniciaRegistro() override;
    // Fills the grid with every item and the answers stored for the inspection shown.
    void PreencheGrade();
    // A double click on an answer cell (column 1 "Sim", 2 "Não", 3 "NA").
    void grdAvaliacaoDblClick(int linha, int coluna);
    void dbedtEstabExit();
    void spbtnPesqEstabClick();
    bool HaMarcados() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString&) override { return QString(); }
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }
    void AposMover() override;

private:
    bool gravaComRespostas();
    bool m_excluindo = false;
    qint64 m_codigoExcluir = -1;
    qint64 m_codigoGrade = -2;
};
