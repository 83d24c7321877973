// "Movimentação do Estoque de Medicamentos" / "de Materiais": the opening
// balance, entries, exits and closing balance of each item over a period,
// in quantities or in money (register, last-entry or moving-average price),
// as a list per item, a list broken by warehouse or class, or a summary per
// warehouse or class. Every run reads in one snapshot of the database.
#pragma once

#include "URelMovEst.h"
#include "USelRelEstoque.h"

#include <QElapsedTimer>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The blue weekday box and the calendar button beside each period edit;
// F2 in an edit or the button opens the date picker, and the focus moves
// from the initial date to the final one.
class TDiaSemanaPeriodo : public QObject {
public:
    TDiaSemanaPeriodo(QWidget* janela, QGridLayout* grade, QLineEdit* inicial, QLineEdit* final);
    QLineEdit* edtDiaSem1;
    QLineEdit* edtDiaSem2;
    void Atualiza();   // both boxes from their dates

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_janela;
    QLineEdit* m_ini;
    QLineEdit* m_fim;
    void Calendario(QLineEdit* data);
    static void Escreve(QLineEdit* data, QLineEdit* dia);
};

class TFiltrosRelMovEst : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    TFiltrosRelMovEst(bool medicamento, QWidget* parent);

    TFiltroLista almox, item, tipoMedic, classe;
    QLineEdit* edtDiaSem1;
    QLineEdit* edtDiaSem2;
    QButtonGroup* rgTipoRelat;      // 0 "Contábil", 1 "Estoque"
    QButtonGroup* rgOrdem;          // 0 "Código", 1 by name
    QButtonGroup* RdgQuebra;        // 0 none, 1 warehouse, 2 class
    QGroupBox* grpQuebra;
    QButtonGroup* rgTipoPreco = nullptr;   // medicines: fixed, last entry, average
    QCheckBox* ChkAvancar;
    QCheckBox* ChkZebrado;
    QCheckBox* chkAjusteInvent;
    QCheckBox* ChkSemMovimentacao;
    QCheckBox* ChkMostraEstoqueInicial = nullptr;
    QCheckBox* chkboxAviso;
    QCheckBox* chkImplantacao = nullptr;
    QCheckBox* chkSemEntradasZero = nullptr;
    QCheckBox* chkboxPreco = nullptr;      // materials: register price only
    QCheckBox* chkboxSintetico;
    QProgressBar* pbProgresso;
    QLabel* lblQuant;
    QLabel* lblTempo;
    QLabel* lblPerc;
    QLabel* lblItem;
    QPlainTextEdit* memPreco;

    // The documents previewed by the last print, in order.
    QVector<std::shared_ptr<TReportDocument>> Documentos;

    void FormShow(QObject* Sender) override;
    void Imprime() override;
    void chkboxSinteticoClick();
    void RdgQuebraClick();
    void rgTipoPrecoClick();

private:
    TDiaSemanaPeriodo* m_dias;
    bool m_med;
    QElapsedTimer m_relogio;
    QString Produto() const { return m_med ? QStringLiteral("MED") : QStringLiteral("MAT"); }
    QDate Inicio() const;
    QDate Fim() const;
    QString ListaAlmox() const;
    void Progresso(int n, int total, const QString& nome);
    void MostraProgresso(bool sim);
    QString Titulo(bool valores) const;   // the item lists' title with the period
    void Visualiza(TRelEstoque& relatorio, TReportSource& fonte);

    void ListaItens();
    void ListaQuebra();
    void Resumo(const QString& tipo);
};

class TFrmFiltrosRelMovEstMed : public TFiltrosRelMovEst {
    Q_OBJECT
public:
    explicit TFrmFiltrosRelMovEstMed(QWidget* parent = nullptr);
};

class TFrmFiltrosRelMovEstMat : public TFiltrosRelMovEst {
    Q_OBJECT
public:
    explicit TFrmFiltrosRelMovEstMat(QWidget* parent = nullptr);
};
