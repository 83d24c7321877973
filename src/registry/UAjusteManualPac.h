// "Unificação Individual de Pacientes": hand-picked duplicates merged, one
// pair at a time, into the patient that stays (PR_UNIFICA_PACIENTE); the list
// shows per patient whether its merge succeeded and, if not, why.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <exception>

class QGroupBox;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QToolButton;

class TfrmUnifica_PacIndiv : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmUnifica_PacIndiv(QWidget* parent = nullptr);

    QGroupBox* pnlsubstituto;
    QLineEdit* edtPacMantem;
    QToolButton* spbtnPesqMantem;
    QLineEdit* edtNomePac;
    QLineEdit* mskNascMantem;
    QGroupBox* grpSubstituidos;
    QLineEdit* edtPacDeleta;
    QToolButton* spbtnPesqDeleta;
    QLineEdit* edtNomeDeleta;
    QLineEdit* mskNascDeleta;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* dbgrdUnificacao;
    QPushButton* btnUnifica;
    QPushButton* btnLimpar;
    QPushButton* btnFechar;
    TClientDataSet* cdsUnificacao;

    void FormShow(QObject* Sender) override;
    void edtPacMantemExit();
    void edtPacDeletaExit();
    void spbtnPesqMantemClick();
    void spbtnPesqDeletaClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnUnificaClick();
    void btnLimparClick();
    void btnFecharClick();
    void dbgrdUnificacaoCellClick(const QModelIndex& index);

    bool ValidaUnificacao();
    // Merges one pair in a transaction of its own; false with the error text when refused.
    bool UnificaPar(qint64 manter, qint64 eliminar, QString& erro);
    void Limpa();
    void ExecutaUnificacao();
    int IndiceColuna(const QString& campo) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void mostraPaciente(QLineEdit* codigo, QLineEdit* nome, QLineEdit* nascimento);
};

// The text of a refused merge as the user should read it: a named exception's
// own words, else the system's; the engine's text goes to the error log.
QString TextoErroUnificacao(const std::exception& erro, const QString& comando);
