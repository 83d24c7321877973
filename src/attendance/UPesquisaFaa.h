// "Pesquisa FAA / Recepção / Atendimento": lists recent FAAs by one of six
// search types and hands back the number of the one chosen.
#pragma once

#include "DataSet.h"

#include <QDialog>
#include <QVariantList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

// The extra filter a caller may set: women's FAAs only, and/or FAAs whose
// doctor or nurse is one professional. Its values reach the query bound.
struct TFiltroFaa {
    bool SomenteMulheres = false;
    qint64 Profissional = 0;        // 0: any professional
    bool Vazio() const { return !SomenteMulheres && Profissional == 0; }
    QString Descricao() const;      // shown as the search button's hint
};

class TFrmPesquisaFaa : public QDialog {
    Q_OBJECT
public:
    enum TTipo { tpData, tpCodFaa, tpUnidade, tpMedico, tpPaciente, tpNome };

    explicit TFrmPesquisaFaa(QWidget* owner = nullptr);

    QGroupBox* RdgTipoPesquisa;
    QButtonGroup* grpTipo;
    QLineEdit* EdtPesquisa;
    QLineEdit* EdtDataInicial;
    QLineEdit* EdtDataFinal;
    QPushButton* BtnConsultar;
    QLabel* lblQuant;
    QTableView* grdPesqFAA;
    QLineEdit* dbedtMotivo;
    QLineEdit* dbedtMedico;
    QLineEdit* dbedtEnfermeiro;
    QPushButton* btnFechar;
    TClientDataSet* cdsPesqFAA;

    TFiltroFaa FiltroExtra;
    QString CodigoFAA;

    void FormShow();
    void BtnConsultarClick();
    void RdgTipoPesquisaClick();
    void grdPesqFAACellClick();
    void grdPesqFAADblClick();
    void grdPesqFAATitleClick(int coluna);
    void grdPesqFAAKeyPress(QChar tecla);
    void btnFecharClick();

    // The query and its bound values for the current choices; false (with
    // the message shown) when the typed period is not valid.
    bool MontaSQL(QString& sql, QVariantList& parametros);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraLinha();
    bool donoRecepcao() const;
    int m_dias = 30;
    int m_coluna = 1;
    QString m_busca;
    bool m_linhaEscolhida = false;
    TDataSetModel* m_modelo = nullptr;
};
