// "Consultas de Medicamentos": the continuous medicines of the dispensing's
// patient (PACMED) with the stock of the dispensing's warehouse; keeps the
// list and turns the selected rows into items of the dispensing, each
// quantity spread over the lots with the earliest validity.
#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TfrmDistribMedic;

class TFrmConsultasMedicamentos : public QDialog {
    Q_OBJECT
public:
    // Grid columns.
    enum { colSelec, colCodigo, colNome, colPosologia, colQuantidade, colDias, colQtdGravada, colDiasGravados, colDisp,
           colTotal };

    explicit TFrmConsultasMedicamentos(TfrmDistribMedic* distribuicao, QWidget* parent = nullptr);

    QTableWidget* grdMedicamentos;
    QLineEdit* edtCodigo;
    QToolButton* spbtnPesqMedic;
    QLineEdit* edtNome;
    QLineEdit* edtEstoque;
    QLineEdit* edtQuant;
    QLineEdit* edtDias;
    QLineEdit* edtPosologia;
    QPushButton* btnIncluirItem;
    QPushButton* btnExcluirItem;
    QPushButton* btnIncluir;
    QPushButton* btnFechar;

    void Carrega();
    void edtCodigoExit();
    void spbtnPesqMedicClick();
    void btnIncluirItemClick();
    void btnExcluirItemClick();
    void grdMedicamentosClick(int linha, int coluna);
    void btnIncluirClick();
    void IncluiItemDistribuicao(const QString& lote, int linha, int quantidade, const QDate& validade);

    // Tests: runs inside the modal loop once the window is shown.
    static inline std::function<void(TFrmConsultasMedicamentos&)> AoExibir;
    void Mostra();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adicionaLinha(const QStringList& valores, bool selecionada);
    void recalcula(int linha, int coluna);
    QString celula(int linha, int coluna) const;
    void defineCelula(int linha, int coluna, const QString& texto);

    TfrmDistribMedic* m_distrib;
    QString m_paciente, m_almoxarifado;
    bool m_recalculando = false;
};
