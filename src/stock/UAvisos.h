// Stock notices after the login: lots expired or close to expiry in the
// user's warehouses and products below their minimum stock, each section
// under a header that blinks while there is something to see. Selected
// expired lots can be written off (zeroed) as exclusion adjustments, one per
// warehouse, in one transaction.
#pragma once

#include "fCustomBase.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class TDataSetModel;

class TfrmAvisos : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAvisos(QWidget* parent = nullptr);

    // Creates, prepares and shows the window when either flag is set.
    static bool ExibeAvisos(bool vencidos, bool qtdMinima);
    // The window prepared, not yet shown (ExibeAvisos shows it).
    static TfrmAvisos* Cria(bool vencidos, bool qtdMinima);

    QPushButton* ghpQtdMin;
    QFrame* pnlQtdMin;
    QTabWidget* pgcQtdMin;
    QTableView* grdEstoqMedic;
    QTableView* grdEstoqMat;
    QPushButton* btnImprimeQtdMin;
    QPushButton* ghpVencidos;
    QFrame* pnlVencidos;
    QTabWidget* pgcVencidos;
    QTableView* grdMedic;
    QTableView* grdMater;
    QLineEdit* edtAlmoxMedic;
    QLineEdit* edtAlmoxMater;
    QLineEdit* edtQuantMedic;
    QLineEdit* edtQuantMater;
    QPushButton* btnMarcarMed;
    QPushButton* btnDesmarcarMed;
    QPushButton* btnZerarMed;
    QPushButton* btnMarcarMat;
    QPushButton* btnDesmarcarMat;
    QPushButton* btnZerarMat;
    QLineEdit* edtDiasMedic;
    QLineEdit* edtDiasMater;
    QPushButton* btnImprimeVencidos;
    QTimer* tmrQtdMin;
    QTimer* tmrVencidos;
    TClientDataSet* cdsMedic;
    TClientDataSet* cdsMater;
    TClientDataSet* cdsEstoqMedic;
    TClientDataSet* cdsEstoqMat;

    void PreparaVencidos(bool mostra);
    void PreparaQtdMin(bool mostra);
    void ghpVencidosClick();
    void ghpQtdMinClick();
    void btnZerarMedClick();
    void btnZerarMatClick();
    void Marca(TClientDataSet* lista, const QString& valor);
    void AlternaMarca(TClientDataSet* lista, int linha);
    void btnImprimeVencidosClick();
    void btnImprimeQtdMinClick();

    // Expired quantity of a balance table in the warehouses of a list
    // ("1,2,3", bound).
    static QString SQLVencidos(const QString& tabela);

    bool Piscando(const QPushButton* cabecalho) const;
    bool Aberta(const QFrame* painel) const;

private:
    void montaTela();
    void carregaVencidos();
    void montaQtdMin(bool medicamento, TClientDataSet* lista);
    void zera(const QString& substantivo, int tipoEst, const QString& tabela, TClientDataSet* lista);
    void alterna(QPushButton* cabecalho, QFrame* painel);
    void pinta(QPushButton* cabecalho, bool vermelho);
    static QString listaAlmoxarifados();
    int m_diasMedic = 0;
    int m_diasMater = 0;
    bool m_qtdMinMontada = false;
    bool m_piscaQtdMin = false, m_piscaVencidos = false, m_corQtdMin = false, m_corVencidos = false;
};
